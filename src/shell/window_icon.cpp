/*
 * Decodes each embedded PNG picture into a wxIcon and collects them into one bundle. wx's PNG
 * handler is registered first when absent, since loading from a memory stream needs it.
 */
#include "shell/window_icon.h"

#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/mstream.h>

namespace kermela::shell {

wxIconBundle window_icons() {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    wxIconBundle bundle;
    for (const auto& image : window_icon_images()) {
        wxMemoryInputStream in(image.png, image.length);
        wxImage decoded;
        if (!decoded.LoadFile(in, wxBITMAP_TYPE_PNG)) continue;  // a missing size only costs sharpness
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(decoded));
        bundle.AddIcon(icon);
    }
    return bundle;
}

}  // namespace kermela::shell
