/*
 * Implements the dialog interface with wxWidgets. Each request becomes a modal wx directory, file
 * or message dialog parented to the application's top window, and the result comes back as UTF-8
 * strings or a button index. wildcard_for builds the filter text shared by the open and save
 * dialogs. make_native_dialogs hands out NativeDialogs, which sits in an anonymous namespace.
 */
#include <wx/app.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "shell/dialogs.h"

namespace kermela::shell {

// Each filter becomes a "Name (patterns)|patterns" pair, and pairs are joined by '|'. Example:
// {"Images", {"png", "jpg"}} gives "Images (*.png;*.jpg)|*.png;*.jpg". An extension of "*" stays a
// bare "*", and an empty filter list gives "".
std::string wildcard_for(const std::vector<FileFilter>& filters) {
    std::string out;
    for (auto& f : filters) {
        std::string patterns;
        for (auto& e : f.extensions) {
            if (!patterns.empty()) patterns += ";";
            patterns += e == "*" ? "*" : "*." + e;
        }
        // A filter with no extensions falls back to matching every file, e.g. "All (*)|*".
        if (patterns.empty()) patterns += '*';  // (assigning a literal trips a false -Wrestrict in GCC 12)
        if (!out.empty()) out += "|";
        out += f.name + " (" + patterns + ")|" + patterns;
    }
    return out;
}

namespace {

// Every string passed into wx is read as UTF-8, and results go back out through utf8_str.
wxString wx(const std::string& s) { return wxString::FromUTF8(s); }

class NativeDialogs final : public Dialogs {
public:
    std::optional<std::vector<std::string>> choose_files(const OpenDialogRequest& r) override {
        wxWindow* parent = wxTheApp->GetTopWindow();
        // Folder requests use a directory dialog, which takes no filters. With multiple off, only
        // the single GetPath result is returned.
        if (r.folder) {
            long style = wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST | (r.multiple ? wxDD_MULTIPLE : 0);
            wxDirDialog d(parent, wx(r.title), wx(r.default_path), style);
            if (d.ShowModal() != wxID_OK) return std::nullopt;
            wxArrayString paths;
            if (r.multiple) d.GetPaths(paths);
            else paths.Add(d.GetPath());
            return to_vector(paths);
        }
        long style = wxFD_OPEN | wxFD_FILE_MUST_EXIST | (r.multiple ? wxFD_MULTIPLE : 0);
        wxFileDialog d(parent, wx(r.title), wx(r.default_path), wxEmptyString, wx(wildcard_for(r.filters)), style);
        if (d.ShowModal() != wxID_OK) return std::nullopt;
        wxArrayString paths;
        // GetPaths is used for single and multiple selection alike, so the answer is a list that
        // has one element for a single choice.
        d.GetPaths(paths);
        return to_vector(paths);
    }

    std::optional<std::string> choose_save_path(const SaveDialogRequest& r) override {
        wxString dir, name;
        // A default path naming an existing folder only sets the starting folder. Any other
        // non-empty path is split into folder and file name, so "/home/u/doc.pdf" opens in /home/u
        // with doc.pdf filled in.
        if (wxFileName::DirExists(wx(r.default_path))) {
            dir = wx(r.default_path);
        } else if (!r.default_path.empty()) {
            wxFileName fn(wx(r.default_path));
            dir = fn.GetPath();
            name = fn.GetFullName();
        }
        wxFileDialog d(wxTheApp->GetTopWindow(), wx(r.title), dir, name, wx(wildcard_for(r.filters)),
                       wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (d.ShowModal() != wxID_OK) return std::nullopt;
        return std::string(d.GetPath().utf8_str());
    }

    int message(const MessageRequest& r) override {
        long icon = r.kind == MessageKind::error ? wxICON_ERROR
                    : r.kind == MessageKind::warning ? wxICON_WARNING
                                                     : wxICON_INFORMATION;
        const auto& b = r.buttons;
        // The index reported when the box is closed without a choice: 1 for two labels, 0 for zero
        // or one label.
        const int last = b.empty() ? 0 : static_cast<int>(b.size()) - 1;
        // Three or more labels map onto Yes/No/Cancel, and labels past the third are not shown.
        // Anything but Yes or No, closing included, yields 2.
        if (b.size() >= 3) {
            wxMessageDialog d(wxTheApp->GetTopWindow(), wx(r.text), wx(r.title), wxYES_NO | wxCANCEL | icon);
            d.SetYesNoCancelLabels(wx(b[0]), wx(b[1]), wx(b[2]));
            switch (d.ShowModal()) {
                case wxID_YES: return 0;
                case wxID_NO: return 1;
                default: return 2;
            }
        }
        // Two labels use OK/Cancel: OK gives 0, while Cancel or closing gives 1.
        if (b.size() == 2) {
            wxMessageDialog d(wxTheApp->GetTopWindow(), wx(r.text), wx(r.title), wxOK | wxCANCEL | icon);
            d.SetOKCancelLabels(wx(b[0]), wx(b[1]));
            return d.ShowModal() == wxID_OK ? 0 : last;
        }
        // With zero or one label only an OK button exists, so the answer is 0 whatever the user
        // does.
        wxMessageDialog d(wxTheApp->GetTopWindow(), wx(r.text), wx(r.title), wxOK | icon);
        if (b.size() == 1) d.SetOKLabel(wx(b[0]));
        d.ShowModal();
        return 0;
    }

private:
    static std::vector<std::string> to_vector(const wxArrayString& a) {
        std::vector<std::string> out;
        for (auto& s : a) out.emplace_back(s.utf8_str());
        return out;
    }
};

}  // namespace

std::unique_ptr<Dialogs> make_native_dialogs() { return std::make_unique<NativeDialogs>(); }

}  // namespace kermela::shell
