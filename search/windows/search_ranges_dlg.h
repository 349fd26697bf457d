#pragma once
// "Search Ranges": where the primer and probe search looks on each strand, as
// position numbers, and which PCR product lengths the pair search takes.
#include "platform/ui/dialog.h"

struct SearchRangesRecord;

constexpr UINT IDD_SEARCH_RANGES = 190;
constexpr UINT IDC_SR_PLUS_FROM = 1259;
constexpr UINT IDC_SR_PLUS_TO = 1260;
constexpr UINT IDC_SR_MINUS_FROM = 1107;
constexpr UINT IDC_SR_MINUS_TO = 1261;
constexpr UINT IDC_SR_PRODUCT_MIN = 1262;
constexpr UINT IDC_SR_PRODUCT_MAX = 1110;
constexpr UINT IDC_SR_HEADER = 1258;
constexpr UINT IDC_SR_PARAMETERS = 1263;
constexpr UINT IDC_SR_DEFAULTS = 1098;

class CSearchRangesDlg : public CDialog {
    DECLARE_DYNAMIC(CSearchRangesDlg)
public:
    explicit CSearchRangesDlg(CWnd* pParent = nullptr);

    // Set before DoModal; OK writes the six values back (indices for the strand
    // bounds, each pair in order).
    SearchRangesRecord* m_pRecord = nullptr;

    // The product lengths "&Defaults" proposes for a sequence and tarnu length.
    static void DefaultProductLengths(LONG sequenceLength, LONG tarnuLength, LONG& minimum, LONG& maximum);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(UINT nID) override;

private:
    void OnDefaults();
    void OnParameters();
    void SwapReversedPairs();
    // Position numbers from 0-based indices with the record's first number.
    LONG Number(LONG index) const;
    LONG Index(LONG number) const;

    LONG m_plusFrom = 0;
    LONG m_minusFrom = 0;
    LONG m_plusTo = 0;
    LONG m_minusTo = 0;
    LONG m_productMin = 0;
    LONG m_productMax = 0;
};
