// The menu bar: French labels, order and separators, the platform's standard items, and the
// program's own items known by their text ids.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class wxMenuBar;

namespace kermela::shell {

wxMenuBar* build_menu_bar();

// The wx command id of an own item ("edition-annuler", ...), or nullopt when unknown.
std::optional<int> menu_command_for(std::string_view item_id);
// The text id of an own item's wx command id, or "" for anything else.
std::string_view menu_item_id(int command);

// What an own item does.
enum class MenuEffect { page_event, reload, open_site, none };
struct MenuAction {
    MenuEffect effect = MenuEffect::none;
    std::string_view page_event;  // for page_event: "app:annuler", ...
};
MenuAction menu_action(std::string_view item_id);

}  // namespace kermela::shell
