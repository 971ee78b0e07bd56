#include "mainwindow/ComDlg.h"

#include "ui/FileDialog.h"

#include <QDir>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <pwd.h>
#include <unistd.h>

namespace {

std::vector<std::string> splitAt(const std::string& s, char c) {
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    for (;;) {
        const auto at = s.find(c, start);
        pieces.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return pieces;
        start = at + 1;
    }
}

/// Qt reads the patterns from the description's last bracket, blank-separated: a
/// description that ends in the pattern list keeps its text with the list rewritten.
std::string qtNameFilter(const std::string& description, const std::string& pattern) {
    auto blanks = [](std::string s) {
        std::replace(s.begin(), s.end(), ';', ' ');
        return s;
    };
    const std::string bracket = "(" + blanks(pattern) + ")";
    const auto open = description.rfind('(');
    if (open != std::string::npos && description.back() == ')' && blanks(description.substr(open)) == bracket)
        return description.substr(0, open) + bracket;
    return description + " " + bracket;
}

}  // namespace

ComDlg::ComDlg() { m_flags = OFN_HIDEREADONLY | OFN_EXPLORER | OFN_LONGNAMES; }

void ComDlg::SetFlag(std::uint32_t nValue, bool bTrue) {
    if (bTrue) m_flags |= nValue;
    else m_flags &= ~nValue;
}

void ComDlg::setFilter(const std::string& vFilter) {
    m_filter = vFilter;
    std::replace(m_filter.begin(), m_filter.end(), '|', '\0');
}

void ComDlg::setFilter(const std::vector<std::string>& vFilter) {
    std::string joined;
    for (std::size_t i = 0; i < vFilter.size(); ++i) {
        if (i) joined += '|';
        joined += vFilter[i];
    }
    setFilter(joined);
}

std::vector<std::string> ComDlg::filterPieces() const {
    if (m_filter.empty()) return {};
    return splitAt(m_filter, '\0');
}

std::string ComDlg::Filter() const {
    if (m_filterIndex == 0) return {};
    const std::vector<std::string> pieces = filterPieces();
    const auto first = static_cast<std::size_t>(2 * m_filterIndex - 2);
    if (m_filterIndex < 0 || first + 1 >= pieces.size())
        throw std::out_of_range("ComDlg.Filter: there is no filter number " + std::to_string(m_filterIndex) + ".");
    return pieces[first] + "|" + pieces[first + 1];
}

void ComDlg::setExtension(const std::string& sDefExt) {
    std::string ext;
    for (char c : sDefExt)
        if (c != '.') ext += c;
    if (!ext.empty() && ext.front() == '*') ext.erase(0, 1);
    ext = ext.substr(0, 3);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    m_defaultExt = ext;
}

bool ComDlg::ShowOpen() { return Show(true); }

bool ComDlg::ShowSave() {
    SetFlag(OFN_ALLOWMULTISELECT, false);
    SetFlag(OFN_PATHMUSTEXIST, true);
    SetFlag(OFN_OVERWRITEPROMPT, true);
    return Show(false);
}

bool ComDlg::Show(bool bOpen) {
    // A box that starts ticked is always shown.
    if (m_flags & OFN_READONLY) m_flags &= ~OFN_HIDEREADONLY;

    ui::FileDialogRequest request;
    request.open = bOpen;
    request.title = m_title;
    request.directory = m_initialDir;
    request.fileName = m_initialName;
    const std::vector<std::string> pieces = filterPieces();
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) request.nameFilters.push_back(qtNameFilter(pieces[i], pieces[i + 1]));
    request.filterIndex = std::max(m_filterIndex, 1) - 1;
    request.defaultSuffix = m_defaultExt;
    request.fileMustExist = (m_flags & OFN_FILEMUSTEXIST) != 0;
    request.overwritePrompt = (m_flags & OFN_OVERWRITEPROMPT) != 0;
    request.multiSelect = (m_flags & OFN_ALLOWMULTISELECT) != 0;
    request.readOnlyBox = (m_flags & OFN_HIDEREADONLY) == 0;
    request.readOnlyChecked = (m_flags & OFN_READONLY) != 0;

    const ui::FileDialogAnswer answer = ui::fileDialogService().show(request);
    if (!answer.accepted || answer.files.empty()) return false;

    if (!request.nameFilters.empty()) m_filterIndex = answer.filterIndex + 1;
    SetFlag(OFN_READONLY, answer.readOnlyChecked);
    namespace fs = std::filesystem;
    const fs::path first(answer.files.front());
    sPath = first.parent_path().string();
    if (sPath.empty()) sPath = "/";
    if (answer.files.size() == 1) {
        sFullName = answer.files.front();
        sFileTitle = first.filename().string();
        const std::string ext = first.extension().string();
        sExtension = ext.empty() ? std::string() : ext.substr(1);
        colFileTitles.push_back(sFileTitle);
        colFileNames.push_back(sFullName);
        m_initialName = sFullName;   // the next dialog starts with this answer
    } else {
        for (const std::string& f : answer.files) {
            colFileTitles.push_back(fs::path(f).filename().string());
            colFileNames.push_back(f);
        }
        sFullName.clear();
        sFileTitle.clear();
    }
    if (!(m_flags & OFN_NOCHANGEDIR)) QDir::setCurrent(QString::fromStdString(sPath));
    return true;
}

std::string ComDlg::startFolder(const std::string& lastUsed) {
    if (!lastUsed.empty()) return lastUsed;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? user->pw_dir : "/";
}

ComDlg ComDlg::imageFileOpen(const std::string& title) {
    ComDlg Cd;
    Cd.setDialogTitle(title);
    Cd.setFilter("Image Formats (*.bmp;*.gif;*.jpg;*.tif)|*.bmp;*.gif;*.jpg;*.tif");
    Cd.setFilterIndex(1);
    Cd.setAllowMultiSelect(false);
    Cd.setExistFlags(OFN_FILEMUSTEXIST);
    Cd.setRestoreCurDir(true);
    return Cd;
}

std::string ComDlg::memberDump() const {
    return "<sFullName>" + sFullName + "</sFullName><sFileTitle>" + sFileTitle + "</sFileTitle><sPath>" + sPath +
           "</sPath><sExtension>" + sExtension + "</sExtension>";
}
