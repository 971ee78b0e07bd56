#pragma once
// The open and save file dialog object: a caller makes one for each question,
// sets what the dialog starts with, shows it, and reads the answer back. Several
// properties of one name set what the dialog starts with and read what it
// answered (Filename, Directory, Extension, Filter).

#include <cstdint>
#include <string>
#include <vector>

class ComDlg {
public:
    // Flag bits of the dialog, as callers pass them to ExistFlags.
    static constexpr std::uint32_t OFN_READONLY = 0x1;
    static constexpr std::uint32_t OFN_OVERWRITEPROMPT = 0x2;
    static constexpr std::uint32_t OFN_HIDEREADONLY = 0x4;
    static constexpr std::uint32_t OFN_NOCHANGEDIR = 0x8;
    static constexpr std::uint32_t OFN_ALLOWMULTISELECT = 0x200;
    static constexpr std::uint32_t OFN_PATHMUSTEXIST = 0x800;
    static constexpr std::uint32_t OFN_FILEMUSTEXIST = 0x1000;
    static constexpr std::uint32_t OFN_EXPLORER = 0x80000;
    static constexpr std::uint32_t OFN_LONGNAMES = 0x200000;

    ComDlg();

    void setAllowMultiSelect(bool bFlag) { SetFlag(OFN_ALLOWMULTISELECT, bFlag); }
    void setDialogTitle(const std::string& sCaption) { m_title = sCaption; }
    /// Description and pattern pairs separated by "|".
    void setFilter(const std::string& vFilter);
    /// The same pairs given piece by piece.
    void setFilter(const std::vector<std::string>& vFilter);
    /// The pair at the filter index, "description|pattern"; empty for index 0.
    std::string Filter() const;
    void setFilterIndex(std::int32_t nIndex) { m_filterIndex = nIndex; }
    std::int32_t FilterIndex() const { return m_filterIndex; }
    void setRestoreCurDir(bool bFlag) { SetFlag(OFN_NOCHANGEDIR, bFlag); }
    /// ORs flags in; never clears one.
    void setExistFlags(std::uint32_t nFlags) { m_flags |= nFlags; }
    void setCheckBoxVisible(bool bFlag) { SetFlag(OFN_HIDEREADONLY, !bFlag); }
    void setCheckBoxSelected(bool bFlag) { SetFlag(OFN_READONLY, bFlag); }
    bool CheckBoxSelected() const { return (m_flags & OFN_READONLY) != 0; }
    /// The name the dialog starts with.
    void setFilename(const std::string& sFileName) { m_initialName = sFileName; }
    /// The chosen file's full name; empty before a choice and after a choice of several.
    const std::string& Filename() const { return sFullName; }
    const std::vector<std::string>& FileNames() const { return colFileNames; }
    const std::string& FileTitle() const { return sFileTitle; }
    const std::vector<std::string>& FileTitles() const { return colFileTitles; }
    /// The folder the dialog starts in.
    void setDirectory(const std::string& sInitDir) { m_initialDir = sInitDir; }
    /// Where the program's dialogs start: the folder last used, else the user's home; never
    /// the program's own folder, which an installed program cannot write to.
    static std::string startFolder(const std::string& lastUsed);
    /// The folder of the chosen file or files.
    const std::string& Directory() const { return sPath; }
    /// The default extension: dots and a leading "*" dropped, three characters, lower case.
    void setExtension(const std::string& sDefExt);
    /// The chosen file's extension, without its point.
    const std::string& Extension() const { return sExtension; }

    std::uint32_t flags() const { return m_flags; }

    /// True when a file was chosen; a cancel changes no answer.
    bool ShowOpen();
    /// Single choice, the folder must exist, and replacing a file is asked first.
    bool ShowSave();

    std::string memberDump() const;

    /// An open dialog for one existing image file of the formats an image entity shows.
    static ComDlg imageFileOpen(const std::string& title);

private:
    bool Show(bool bOpen);
    void SetFlag(std::uint32_t nValue, bool bTrue);
    std::vector<std::string> filterPieces() const;

    std::uint32_t m_flags = 0;
    std::string m_title;
    std::string m_filter;            // pieces joined by NUL characters
    std::int32_t m_filterIndex = 0;
    std::string m_initialName;
    std::string m_initialDir;
    std::string m_defaultExt;

    std::vector<std::string> colFileTitles;
    std::vector<std::string> colFileNames;
    std::string sFullName;
    std::string sFileTitle;
    std::string sPath;
    std::string sExtension;
};
