#pragma once
// A row of column-header buttons that builds a multi-key sort order: a click makes
// its column the only key, a Ctrl-click adds the column as the last key or takes it
// out. A button shows its key number in brackets, or "Sort".
#include <memory>
#include <vector>

#include "app/shell/app_ids.h"
#include "app/viewers/tarnu_view.h"

class CArchive;
class CButton;

// The key change of one click on a column, on the key of every column (-1 no button,
// 0 not a key, n the n-th key). added is TRUE unless a Ctrl-click took a key out;
// the result is whether any key changed.
BOOL ApplySortHeaderClick(std::vector<signed char>& keys, int column, BOOL ctrlHeld, BOOL* added);

class CSortHeaderView : public CTarnuView {
    DECLARE_DYNAMIC(CSortHeaderView)
public:
    CSortHeaderView();
    ~CSortHeaderView() override;

    // Ctrl as held during the click decides; TRUE when the keys changed (the labels
    // are then updated).
    BOOL ClickSortHeader(int column, BOOL* added);
    // One key byte per column, raw. A block that would move a button or give a key
    // beyond the column count is refused (CArchiveException) and changes nothing.
    virtual void LoadSortKeys(CArchive& ar);
    virtual void SaveSortKeys(CArchive& ar);

    short GetColumnCount() const { return m_nColumns; }
    const std::vector<signed char>& GetKeys() const { return m_keys; }
    const std::vector<short>& GetWidths() const { return m_widths; }
    // The column's button; nullptr for a column without one.
    CButton* GetButton(int column) const;

    void OnInitialUpdate() override;

protected:
    // The subclass sets the column count.
    virtual void SetupColumns();
    // The subclass fills widths and keys.
    virtual void FillColumns();
    int OnCreate() override;
    void OnDraw(CDC* pDC) override;
    void UpdateLabels();

    short m_nColumns = 1;
    short m_nTop = 4;
    std::vector<short> m_widths;
    std::vector<signed char> m_keys;

private:
    std::vector<std::unique_ptr<CButton>> m_buttons;
};
