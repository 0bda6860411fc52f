// Test-only (never in the product binary): a local socket through which the desktop tests
// drive the real shell. One JSON request per line, one JSON answer per line:
//   {"op":"script","code":"return 1+1"}       runs an async function body in the page, awaits it
//   {"op":"dialogue","reponse":…}             answers the next native dialog or message box
//   {"op":"dialogues"}                        the dialogs and message boxes shown so far
//   {"op":"menu","id":"edition-annuler"}      picks a menu item
//   {"op":"menus"}                            the menu bar: titles, labels, ids, separators
//   {"op":"fermer"}                           sends the window's close request
//   {"op":"etat"}                             title, sizes, position and state of the window
//   {"op":"redimensionner","largeur":…,"hauteur":…}, {"op":"cacher"}, {"op":"minimiser"}
//   {"op":"capture","chemin":"/tmp/x.png"}    screenshot of the window
//   {"op":"liens"}                            links and files handed to the opener so far
// It also serves a neutral page at kermela://app/.kermela/vide.
// Answers are {"ok":true,"valeur":…} or {"ok":false,"erreur":"…"}.
#pragma once

#include "shell/app.h"

namespace kermela::shell {

// The product setup with scripted dialogs, a recording opener and the control socket at the
// path in $KERMELA_CONTROLE.
ShellSetup control_seam_setup();

}  // namespace kermela::shell
