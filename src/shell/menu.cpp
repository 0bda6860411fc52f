/*
 * Builds the French menu bar and maps the program's own items between text ids, wx command ids and
 * actions through one fixed table. Each own item takes a command id counting up from wxID_HIGHEST
 * + 100. MainFrame::on_menu turns a command back into a text id and then into an action. Quit and
 * the clipboard items keep wx's stock ids and are not in the table.
 */
#include "shell/menu.h"

#include <wx/menu.h>

#include <array>

#include "shell/identity.h"

namespace kermela::shell {

namespace {

struct OwnItem {
    std::string_view id;
    int command;
    MenuAction action;
};

// Starting above wxID_HIGHEST keeps the own ids apart from wx's stock ids.
constexpr int first_own_command = wxID_HIGHEST + 100;

// Lookups return the first match, so ids and command numbers are kept unique. "aide-site" and
// "aide-maj" share open_site, so both open the site.
constexpr std::array<OwnItem, 7> own_items{{
    {"edition-annuler", first_own_command + 0, {MenuEffect::page_event, "app:annuler"}},
    {"edition-retablir", first_own_command + 1, {MenuEffect::page_event, "app:retablir"}},
    {"edition-recuperer", first_own_command + 2, {MenuEffect::page_event, "app:recuperer"}},
    {"recharger", first_own_command + 3, {MenuEffect::reload, {}}},
    {"aide-site", first_own_command + 4, {MenuEffect::open_site, {}}},
    {"aide-maj", first_own_command + 5, {MenuEffect::open_site, {}}},
    {"aide-apropos", first_own_command + 6, {MenuEffect::page_event, "app:apropos"}},
}};

// Linear search over the table; nullptr for an unknown id.
const OwnItem* find(std::string_view id) {
    for (auto& i : own_items)
        if (i.id == id) return &i;
    return nullptr;
}

void append_own(wxMenu* menu, std::string_view id, const wxString& label) {
    // Own items have no keyboard shortcut.
    menu->Append(find(id)->command, label);
}

}  // namespace

std::optional<int> menu_command_for(std::string_view item_id) {
    if (auto* i = find(item_id)) return i->command;
    return std::nullopt;
}

// Gives an empty id for stock or unknown commands, which menu_action then maps to
// MenuEffect::none.
std::string_view menu_item_id(int command) {
    for (auto& i : own_items)
        if (i.command == command) return i.id;
    return {};
}

MenuAction menu_action(std::string_view item_id) {
    if (auto* i = find(item_id)) return i->action;
    return {};
}

// Each wxMenu is created with new and appended to the bar. The bar itself goes to the caller,
// which installs it on a frame.
wxMenuBar* build_menu_bar() {
    auto* file = new wxMenu;
    file->Append(wxID_EXIT, wxString::FromUTF8("Quitter\tCtrl+Q"));

    auto* edit = new wxMenu;
    append_own(edit, "edition-annuler", wxString::FromUTF8("Annuler"));
    append_own(edit, "edition-retablir", wxString::FromUTF8("Rétablir"));
    edit->AppendSeparator();
    append_own(edit, "edition-recuperer", wxString::FromUTF8("Récupérer une version antérieure…"));
    edit->AppendSeparator();
    edit->Append(wxID_CUT, wxString::FromUTF8("Couper\tCtrl+X"));
    edit->Append(wxID_COPY, wxString::FromUTF8("Copier\tCtrl+C"));
    edit->Append(wxID_PASTE, wxString::FromUTF8("Coller\tCtrl+V"));
    edit->Append(wxID_SELECTALL, wxString::FromUTF8("Tout sélectionner\tCtrl+A"));

    auto* view = new wxMenu;
    append_own(view, "recharger", wxString::FromUTF8("Recharger la page"));

    auto* help = new wxMenu;
    // The help labels take the site domain and product name from identity.h, so the labels follow
    // the build's brand settings.
    append_own(help, "aide-site", wxString::FromUTF8("Aller sur ") + wxString::FromUTF8(site_domain.data(), site_domain.size()));
    append_own(help, "aide-maj", wxString::FromUTF8("Vérifier les mises à jour"));
    help->AppendSeparator();
    // "de", not "d'": the product name does not start with a vowel sound.
    append_own(help, "aide-apropos", wxString::FromUTF8("À propos de ") + wxString::FromUTF8(product_name.data(), product_name.size()));

    auto* bar = new wxMenuBar;
    bar->Append(file, wxString::FromUTF8("Fichier"));
    bar->Append(edit, wxString::FromUTF8("Édition"));
    bar->Append(view, wxString::FromUTF8("Affichage"));
    bar->Append(help, wxString::FromUTF8("Aide"));
    return bar;
}

}  // namespace kermela::shell
