/*
 * Keeps one signed key per column and shows it on that column's button. Creation asks the subclass
 * for the column count, then for widths and keys, and makes the buttons from them; the initial
 * update places them. Clicks and loaded keys both change m_keys and then refresh the labels.
 * Widths, keys and buttons share one index, so a column without a button still has its slot,
 * holding null.
 */
#include "app/viewers/sort_header_view.h"

#include <algorithm>
#include <cstdio>

#include "app/drawing/colors.h"
#include "platform/core/archive.h"
#include "platform/core/string_table.h"
#include "platform/ui/button.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"

IMPLEMENT_DYNAMIC(CSortHeaderView, CTarnuView)

namespace {

constexpr int kButtonHeight = 20;
constexpr int kButtonInset = 4;

}  // namespace

BOOL ApplySortHeaderClick(std::vector<signed char>& keys, int column, BOOL ctrlHeld, BOOL* added) {
    if (added)
        *added = TRUE;
    if (column < 0 || column >= static_cast<int>(keys.size()))
        return FALSE;
    // Kept to tell a real change from none: a plain click on the column that is already the sole
    // key returns FALSE.
    const std::vector<signed char> before = keys;
    signed char& key = keys[static_cast<std::size_t>(column)];
    if (!ctrlHeld) {
        // Columns marked -1 stay as they are. A plain click on column 0 turns {2, 1, -1} into {1,
        // 0, -1}.
        for (signed char& each : keys)
            if (each != -1)
                each = 0;
        key = 1;
    } else if (key < 1) {
        // The new key goes after those in use: a Ctrl-click on column 1 turns {1, 0, 2} into {1,
        // 3, 2}.
        const auto count = std::count_if(keys.begin(), keys.end(), [](signed char each) { return each > 0; });
        key = static_cast<signed char>(count + 1);
    } else {
        // Copied first, because key refers into the vector and is zeroed before the loop compares
        // with it. Later keys move up to close the gap: a Ctrl-click on column 2 turns {1, 3, 2}
        // into {1, 2, 0}.
        const signed char removed = key;
        key = 0;
        if (added)
            *added = FALSE;
        for (signed char& each : keys)
            if (each > removed)
                --each;
    }
    return keys != before;
}

CSortHeaderView::CSortHeaderView() = default;
CSortHeaderView::~CSortHeaderView() = default;

void CSortHeaderView::SetupColumns() {}
void CSortHeaderView::FillColumns() {}

int CSortHeaderView::OnCreate() {
    if (CTarnuView::OnCreate() == -1)
        return -1;
    // Must come first, since the count sizes both vectors. They are sized before FillColumns so
    // that it can write by index, and FillColumns precedes the buttons because a key of -1
    // suppresses one.
    SetupColumns();
    const std::size_t count = static_cast<std::size_t>(std::max<short>(0, m_nColumns));
    m_widths.assign(count, 0);
    m_keys.assign(count, 0);
    FillColumns();
    m_buttons.clear();
    m_buttons.resize(count);
    for (std::size_t column = 0; column < count; ++column) {
        if (m_keys[column] == -1)
            continue;
        auto button = std::make_unique<CButton>();
        // The id is the column's offset from ID_SORT_HEADER_FIRST. If creation fails the slot
        // stays null, and the other methods treat the column as having no button.
        if (button->Create("", WS_CHILD | WS_VISIBLE, CRect(), this, ID_SORT_HEADER_FIRST + static_cast<UINT>(column)))
            m_buttons[column] = std::move(button);
    }
    return 0;
}

void CSortHeaderView::OnInitialUpdate() {
    CTarnuView::OnInitialUpdate();
    auto* font = static_cast<CFont*>(GetStockObject(DEFAULT_GUI_FONT));
    int x = 0;
    for (std::size_t column = 0; column < m_widths.size(); ++column) {
        CRect rect(x, m_nTop, x + m_widths[column], m_nTop + kButtonHeight);
        // A first column 60 wide with top 4 gives 0, 4, 60, 24, which shrinks to 4, 8, 56, 20.
        rect.DeflateRect(kButtonInset, kButtonInset);
        if (CButton* button = m_buttons[column].get()) {
            button->MoveWindow(rect);
            button->SetFont(font);
        }
        // Columns without a button advance x too, which keeps later buttons over their columns.
        x += m_widths[column];
    }
    UpdateLabels();
}

void CSortHeaderView::UpdateLabels() {
    const char* sortLabel = LookupString(IDS_SORT);
    for (std::size_t column = 0; column < m_buttons.size(); ++column) {
        CButton* button = m_buttons[column].get();
        if (!button)
            continue;
        if (m_keys[column] > 0) {
            char label[16];
            std::snprintf(label, sizeof label, "[%d]", m_keys[column]);
            button->SetCaption(label);
        } else {
            button->SetCaption(sortLabel ? sortLabel : "");
        }
    }
}

CButton* CSortHeaderView::GetButton(int column) const {
    return column >= 0 && column < static_cast<int>(m_buttons.size())
               ? m_buttons[static_cast<std::size_t>(column)].get()
               : nullptr;
}

BOOL CSortHeaderView::ClickSortHeader(int column, BOOL* added) {
    BOOL ignored = TRUE;
    // GetKeyState returns a negative value while the key is down.
    const BOOL changed = ApplySortHeaderClick(m_keys, column, GetKeyState(VK_CONTROL) < 0, added ? added : &ignored);
    if (changed)
        UpdateLabels();
    return changed;
}

void CSortHeaderView::SaveSortKeys(CArchive& ar) {
    // No count is written, so the keys can be read back only into a view with the same number of
    // columns.
    if (!m_keys.empty())
        ar.Write(m_keys.data(), static_cast<UINT>(m_keys.size()));
}

void CSortHeaderView::LoadSortKeys(CArchive& ar) {
    // Read into a separate vector, so that a refused block leaves m_keys untouched.
    std::vector<signed char> keys(m_keys.size());
    if (!keys.empty())
        ar.ReadExact(keys.data(), static_cast<UINT>(keys.size()));
    const int count = static_cast<int>(keys.size());
    for (std::size_t column = 0; column < keys.size(); ++column) {
        // A column keeps or lacks its button as it was made.
        if ((keys[column] == -1) != (m_keys[column] == -1) || keys[column] < -1 || keys[column] > count)
            AfxThrowArchiveException(CArchiveException::badIndex);
    }
    m_keys = std::move(keys);
    UpdateLabels();
}

void CSortHeaderView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(client);
    // Paints the background alone; the buttons are child windows and draw themselves.
    pDC->FillSolidRect(client, ColorByIndex(8));
}
