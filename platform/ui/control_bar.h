#pragma once
// Control bars: the toolbar and the status bar of a frame. A bar is a child of its
// frame with a bar id; the View menu's bar commands use the bar ids as command ids,
// so "&Toolbar" and "&Status Bar" show and hide the bar with their id and are checked
// while it shows. A frame's bar state (which bars show, where they are docked) has a
// fixed little-endian form for saved work and the profile.
#include <vector>

#include "platform/core/types.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/wnd.h"

class CArchive;
class CCmdUI;
class CFrameWnd;

// Bar styles.
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0040;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    DWORD GetBarStyle() const { return m_dwStyle; }
    virtual void SetBarStyle(DWORD dwStyle);
    // The sides the bar may dock on (CBRS_ALIGN_ bits).
    virtual void EnableDocking(DWORD dwDockStyle);
    DWORD GetDockingSides() const { return m_dwDockStyle; }
    // The side the bar sits on now (one CBRS_ALIGN_ bit).
    virtual DWORD GetDockedSide() const;
    virtual void DockOnSide(DWORD dwSide);

    // Shows or hides the bar in its frame.
    virtual void ShowBar(BOOL bShow);
    virtual BOOL IsBarVisible() const;

    // Asks the frame's command targets for the state of the bar's buttons.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);

protected:
    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
};

// The frame's bars (its child control bars), by bar id.
std::vector<CControlBar*> GetControlBars(CFrameWnd& frame);
CControlBar* GetControlBar(CFrameWnd& frame, UINT nID);
void ShowControlBar(CFrameWnd& frame, CControlBar* pBar, BOOL bShow);
// The View menu's bar commands: with pCmdUI the item is checked while the bar with
// the id shows; without, the bar is toggled. FALSE when the frame has no such bar.
BOOL RouteBarCommand(CFrameWnd& frame, UINT nID, CCmdUI* pCmdUI);
// Updates the buttons of every bar of the frame (the idle pass calls it).
void UpdateControlBars(CFrameWnd& frame);
// Docking in the frame: which sides take bars, and putting a bar on its default side
// (the side of its style, else the top).
void EnableFrameDocking(CFrameWnd& frame, DWORD dwDockStyle);
DWORD GetFrameDockingSides(CFrameWnd& frame);
void DockControlBar(CFrameWnd& frame, CControlBar* pBar);

// Which bars show and where. The form: u16 bar count, then per bar u32 bar id,
// u8 shown (0 or 1) and u32 docked side.
class CDockState {
public:
    struct BarInfo {
        UINT id = 0;
        BOOL visible = TRUE;
        DWORD side = CBRS_ALIGN_TOP;
        bool operator==(const BarInfo&) const = default;
    };

    std::vector<BYTE> Encode() const;
    // FALSE (and the state unchanged) for a short or inconsistent block.
    BOOL Decode(const BYTE* data, UINT size);
    // Throws CArchiveException when the archive ends inside the state.
    void Serialize(CArchive& ar);

    std::vector<BarInfo> m_bars;
};

void GetDockState(CFrameWnd& frame, CDockState& state);
// Bars not named in the state stay as they are.
void SetDockState(CFrameWnd& frame, const CDockState& state);
// The profile form: the encoded state as the binary value "BarState" of the section.
void SaveBarState(CFrameWnd& frame, const char* section);
// FALSE when the section holds no readable state.
BOOL LoadBarState(CFrameWnd& frame, const char* section);
