// The test-only shell: the product application with the control seam (see control_seam.h).
#include "shell/control_seam.h"

int main(int argc, char** argv) {
    return kermela::shell::run_application(argc, argv, kermela::shell::control_seam_setup());
}
