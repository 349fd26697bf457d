#pragma once
// The hand-off to the order-form program: the chosen records go into a new file of
// the temporary folder, whose path the program named by [Quillbox] gets as its one
// argument.
#include "chemistry/files/db_list.h"
#include "platform/core/cstring.h"

// The file's form: the framework string "ORDER_FORM", i32 -200, u32 n, then ID and
// sequence of each chosen record as framework strings (absent as empty). The records
// with the selected mark, or every record when none carries it.
void WriteOrderForm(CArchive& ar, const CDBList& list);

// Writes the hand-off file, created exclusively in the temporary folder; its path, or
// an empty one when it could not be made or written (the file is then removed).
CString WriteOrderFormFile(const CDBList& list);

// The whole command: the program from the global [Quillbox], asked for when no
// executable file stands there or the path is not the one the user's own settings
// hold (saved work from elsewhere may name any program; the choice then becomes the
// setting); the file
// written; the program started with the file's path as its argument. Nothing is
// started when no program was chosen or the file could not be written (a message
// says so). TRUE when the program was started.
BOOL SendToOrderForm(const CDBList& list);
