#pragma once
// The record dialog of Add and Modify: date, ID, sequence (nucleic letters only,
// with its length), reference and comments. OK needs an ID and two letters.
#include "app/dialogs/filter_edit.h"
#include "chemistry/files/db_record.h"
#include "platform/ui/dialog.h"

class CDBRecordDlg : public CDialog {
public:
    explicit CDBRecordDlg(CWnd* pParent);

    DBRecord* m_pRecord = nullptr;
    int m_day = 0;    // index, 0 = day 1
    int m_month = 0;  // index, 0 = January
    short m_year = 0;
    CString m_id;
    CString m_sequence;
    CString m_reference;
    CString m_comments;

    // Days of the month index in the year.
    static int DaysInMonth(int month, int year);
    void FillDays();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) override;
    CWnd* GetControlObject(const DialogControl& control) override;
    void OnOK() override;

private:
    void UpdateOk();
    CFilterEdit m_sequenceEdit;
};

// Runs the dialog on the record; TRUE on OK with the record's fields replaced.
BOOL RunRecordDialog(CWnd* parent, DBRecord& record);
