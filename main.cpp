// The tarnu executable. The application object and its main window come with the
// window layer; until then this only proves the layers link.
#include "platform/core/cstring.h"

int main() {
    CString name("Tarnu");
    return name.IsEmpty() ? 1 : 0;
}
