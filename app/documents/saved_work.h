#pragma once
// Saved work (*.wrk): the whole working state in one archive. The main window's
// placement and bars, the settings, every open document with its windows, the
// windows' stacking order and the database links. Written by "Your Work..." and at
// the close of the main window; read at start-up and when a .wrk file is opened.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CArchive;

constexpr DWORD kWorkFileMagic = 666;
// Window records: a document's placeholder window; the end of the run.
constexpr WORD kPlaceholderWindowKind = 0xFFFF;
constexpr WORD kEndOfWindowOrder = 0xFFFE;

// Program-wide search settings that travel in saved work. The searches and the
// editor keep theirs here, so the file holds them before and after those windows.
struct StringSearchSettings {
    BYTE m_degenerate = 1;
    WORD m_mismatches = 0;
    CString m_pattern;
};
struct EditorFindSettings {
    CString m_nucleicText;
    CString m_proteinText;
    WORD m_mismatches = 0;
    BYTE m_wrap = 0;
    BYTE m_translateAmbiguous = 1;  // IUPAC codes of the pattern stand for their bases
};
StringSearchSettings& GetStringSearchSettings();
EditorFindSettings& GetEditorFindSettings();
// u8 degenerate flag, u16 mismatches, the pattern as a counted string.
void SaveStringSearchSettings(CArchive& ar);
// Reads into temporaries; a form that does not fit throws and leaves the settings.
void LoadStringSearchSettings(CArchive& ar);
// Two counted strings, u16 mismatches, u8 wrap, u8 translate-ambiguous.
void StoreEditorFindSettings(CArchive& ar);
void LoadEditorFindSettings(CArchive& ar);

// The memory table (0 to 2) a Selected Tarnus window shows first.
BYTE& SelectedTarnusTableChoice();

// Set only while a work file is read; windows made meanwhile take their state from
// the file instead of computing it.
BOOL IsLoadingWork();

// "Your Work..." (ask: the save dialog) and the close of the main window (the
// automatic file, when [SaveProgramState] is on). The file is written beside its
// place and renamed over it, so a failed save keeps the last good copy. FALSE when
// writing failed (reported); TRUE when it was written or there was nothing to do
// (cancelled, option off, no documents folder, a file that cannot be made: the
// automatic save stays silent about those, an asked-for save reports the last).
BOOL SaveWork(BOOL ask);
// Fields 1 to 17 of the file.
void WriteWorkFile(CArchive& ar);
// Reads the file. A file that cannot be opened is passed over silently; an invalid
// one shows message 7 with the path, closes every document without asking, and takes
// the settings from the profile again (the file's settings are not written back).
// TRUE when the file was read.
BOOL OpenWorkFile(const char* path);
// Reads fields 1 to 17 and rebuilds the working state; throws CArchiveException on
// invalid data (counts and positions are checked against what remains and exists).
void ReadWorkFile(CArchive& ar);
// The automatic file at start-up, when the documents folder exists.
void RestoreProgramState();

// <documents folder>/<name>.wrk; empty without a documents folder.
CString AutoSavedWorkPath(const char* name, BOOL create);
// Removes that file; a missing file or folder is no error.
void DeleteAutoSavedWork(const char* name);
