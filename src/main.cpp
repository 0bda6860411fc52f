// Kermela desktop application.
#include "shell/app.h"

// Hands the command line and the product setup to the shell.
int main(int argc, char** argv) {
    return kermela::shell::run_application(argc, argv, kermela::shell::product_setup());
}
