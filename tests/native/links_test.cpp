// ouvrir_lien: only well-formed web, mail and telephone links reach the system's opener.
#include "core/opener_policy.h"
#include "test_support.h"

namespace kermela::test {
namespace {

// The URL is quoted through json_quote as the only "url" member, so any character, NUL and control
// characters included, reaches the command intact.
class Links : public CommandTest {
protected:
    std::string link(std::string_view url) { return R"({"url":)" + json_quote(url) + "}"; }
};

TEST_F(Links, WellFormedWebMailAndTelephoneLinksAreHandedOverUnchanged) {
    const std::string allowed[] = {
        "https://www.ameli.fr/",
        "http://example.org/a%20b?c=d&e='f'#haut",
        "HTTPS://EXAMPLE.ORG",
        "https://www.impots.gouv.fr:443/particulier/questions?x=1;y=2",
        "http://[2001:db8::1]:8080/chemin",
        "https://r\u00e9seau.example/\u00e9t\u00e9",
        "mailto:aide@example.org?subject=Pension%20d'invalidit\u00e9&body=Ligne%201%0D%0ALigne%202",
        "MailTo:x@y.z",
        "mailto:a@b.fr,c@d.fr?cc=e@f.fr&bcc=g@h.fr",
        "mailto:?to=a@b.fr",
        "tel:+33123456789",
        "Tel:3646",
        "tel:+33-1-23-45-67-89;ext=12",
        std::string("https://example.org/?q=") + std::string(core::kLongestLink - 23, 'a'),
    };
    for (const std::string& url : allowed) EXPECT_EQ(ok("ouvrir_lien", link(url)), boost::json::value(nullptr)) << url;
    // The opener received every link unchanged and in order, once each.
    EXPECT_EQ(services.opened, std::vector<std::string>(std::begin(allowed), std::end(allowed)));
}

TEST_F(Links, EverythingElseIsRefusedWithItsReasonAndNothingIsLaunched) {
    // The reasons are the opener policy's own constants, so each case checks which rule refused
    // it, not just that it was refused.
    const std::string scheme = core::kLinkSchemeRefused, character = core::kLinkForbiddenCharacter,
                      malformed = core::kLinkMalformed, attachment = core::kLinkAttachment,
                      too_long = core::kLinkTooLong;
    // The NUL case gives its length, 29, explicitly so the bytes after the NUL stay in the text.
    // The last too-long link is one character over kLongestLink.
    const std::pair<std::string, std::string> refused[] = {
        // Other schemes, or none.
        {"file:///etc/passwd", scheme}, {"/usr/bin/xterm", scheme}, {"javascript:alert(1)", scheme},
        {"ftp://x.org", scheme}, {"smb://server/share", scheme}, {" https://x.org", scheme},
        {"https//x.org", scheme}, {"", scheme}, {"https", scheme}, {"data:text/html,<b>x</b>", scheme},
        {"x-scheme-handler:https://x", scheme}, {"\thttp://x", scheme},
        // Characters that hide or smuggle something.
        {"http:\\\\host\\share", character}, {"https://x.org/a\\b", character},
        {"https://x.org/\nfile:///etc/passwd", character}, {"https://x.org/a\rb", character},
        {std::string("https://x.org\0/../file:///etc", 29), character}, {"https://x.org/a b", character},
        {"https://x.org/\u202Efdp.exe", character}, {"https://x.org/\u0085", character},
        {"https://x.org/\x7F", character}, {"https://x.org/<script>", character}, {"https://x.org/\"", character},
        {"https://x.org/a|b", character}, {"mailto:a@b.fr?subject=a%0D%0ABcc:c@d.fr", character},
        // Not a URL of its scheme.
        {"https:x.org", malformed}, {"https://", malformed}, {"https:///chemin", malformed},
        {"https://ameli.fr@evil.example/", malformed}, {"https://x.org:99999/", malformed},
        {"https://x.org:/", malformed}, {"https://x.org:8a/", malformed}, {"https://[::1/", malformed},
        {"https://x.org/a[1]", malformed}, {"https://x.org/#a#b", malformed}, {"https://x.org/%zz", malformed},
        {"https://x.org/%4", malformed}, {"mailto:a@b.fr?subject", malformed}, {"mailto:a@b.fr?=x", malformed},
        {"mailto:a@b.fr?subject=a=b", malformed}, {"mailto:a@b.fr?x-mailer=y", malformed},
        {"mailto:a@b.fr#x", malformed}, {"mailto:a/b@c.fr", malformed}, {"tel:", malformed},
        {"tel:+", malformed}, {"tel:12ab", malformed}, {"tel:3646;", malformed}, {"tel:3646?x=1", malformed},
        // A mail program must never be asked to attach (or insert) a file.
        {"mailto:a@b.fr?attach=/etc/passwd", attachment}, {"mailto:a@b.fr?subject=x&Attachment=file:///etc/passwd", attachment},
        {"mailto:a@b.fr?%61ttach=/etc/passwd", attachment}, {"mailto:?insert=/etc/passwd", attachment},
        // Too long for a handler's command line.
        {"mailto:a@b.fr?body=" + std::string(200 * 1024, 'x'), too_long},
        {std::string("https://example.org/?q=") + std::string(core::kLongestLink - 22, 'a'), too_long},
    };
    // url.substr(0, 80) keeps failure messages short for the 200 KiB mail body.
    for (const auto& [url, reason] : refused)
        EXPECT_EQ(error("ouvrir_lien", link(url)), reason) << url.substr(0, 80);
    // A refused link never reaches the opener.
    EXPECT_TRUE(services.opened.empty());
}

TEST_F(Links, TheOpenerFailureIsTheAnswer) {
    // The test services' opener failure text becomes the command's error word for word.
    services.open_failure = "Operation not supported";
    EXPECT_EQ(error("ouvrir_lien", link("tel:3646")), "Operation not supported");
}

}  // namespace
}  // namespace kermela::test
