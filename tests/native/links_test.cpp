// ouvrir_lien: only web, mail and telephone links reach the system's opener.
#include "test_support.h"

namespace kermela::test {
namespace {

class Links : public CommandTest {
protected:
    std::string link(std::string_view url) { return R"({"url":)" + json_quote(url) + "}"; }
};

TEST_F(Links, WebMailAndTelephoneLinksAreHandedOverUnchanged) {
    const std::string allowed[] = {"https://www.ameli.fr/", "http://example.org/a b?c=d&e='f'",
                                   "HTTPS://EXAMPLE.ORG", "mailto:aide@example.org?subject=Pension d'invalidit\u00e9",
                                   "MailTo:x@y.z", "tel:+33123456789", "Tel:3646"};
    for (const std::string& url : allowed) EXPECT_EQ(ok("ouvrir_lien", link(url)), boost::json::value(nullptr)) << url;
    EXPECT_EQ(services.opened, std::vector<std::string>(std::begin(allowed), std::end(allowed)));
}

TEST_F(Links, EverythingElseIsRefusedAndNothingIsLaunched) {
    const std::string refused[] = {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", "ftp://x.org",
                                   "smb://server/share", " https://x.org", "https//x.org", "", "https",
                                   "data:text/html,<b>x</b>", "x-scheme-handler:https://x", "\thttp://x",
                                   std::string("https://x.org\0/../file:///etc", 29)};
    for (const std::string& url : refused)
        EXPECT_EQ(error("ouvrir_lien", link(url)),
                  "lien refus\u00e9 : seuls les liens http, https, mailto et tel peuvent \u00eatre ouverts")
            << url;
    EXPECT_TRUE(services.opened.empty());
}

TEST_F(Links, TheOpenerFailureIsTheAnswer) {
    services.open_failure = "Operation not supported";
    EXPECT_EQ(error("ouvrir_lien", link("tel:3646")), "Operation not supported");
}

}  // namespace
}  // namespace kermela::test
