// The bridge without a window: calls arrive as scheme requests and are answered through the
// pending request, one at a time in arrival order, with large byte answers left as tickets.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "shell/bridge.h"
#include "shell/bridge_protocol.h"
#include "shell/identity.h"
#include "shell_fakes.h"
#include "test_support.h"

namespace kermela::shell {
namespace {

namespace json = boost::json;

// The run token every request in these tests carries. The refused caller uses another 32-character
// value, so only the content differs, not the length.
const std::string kToken(32, 'a');

// A request answered through the bridge: its answer is kept, and the moment it came is logged
// among the other events of the test.
struct RecordedResponse {
    std::string id;
    platform::SchemeResponse response;
};

// Stands in for the platform's pending request. finish logs "answered <id>" into the shared event
// list and keeps the response, so a test sees both what was answered and when, relative to dialog
// and window events.
class RecordingPending final : public platform::PendingSchemeRequest {
public:
    RecordingPending(std::string id, std::vector<std::string>& events, std::vector<RecordedResponse>& answers)
        : id_(std::move(id)), events_(events), answers_(answers) {}
    void finish(platform::SchemeResponse response) override {
        events_.push_back("answered " + id_);
        answers_.push_back({id_, std::move(response)});
    }

private:
    std::string id_;
    std::vector<std::string>& events_;
    std::vector<RecordedResponse>& answers_;
};

class BridgeTest : public ::testing::Test {
protected:
    // Members are built in declaration order: services and store come from home's root before
    // bridge takes references to dialogs, window, services, store and the token.
    BridgeTest()
        : services(home.root() / "fake-trash"),
          store(core::store_in_data_folder(services)),
          bridge(dialogs, window, services, store, kToken) {}

    // Builds a POST to the bridge path from the app's start page, carrying the good token. When
    // raw bytes are given, the JSON length header is set to args_json's size and the bytes follow
    // the JSON in the body, which is the split parse_bridge_call expects.
    platform::SchemeRequest request(const std::string& command, const std::string& args_json,
                                    const std::vector<std::uint8_t>* raw = nullptr) {
        platform::SchemeRequest r;
        r.method = "POST";
        r.path = std::string(bridge_path);
        r.view_uri = std::string(start_url);
        r.headers = {{std::string(token_header), kToken}, {std::string(command_header), command}};
        r.body.assign(args_json.begin(), args_json.end());
        if (raw) {
            r.headers[std::string(json_length_header)] = std::to_string(args_json.size());
            r.body.insert(r.body.end(), raw->begin(), raw->end());
        }
        return r;
    }

    void serve(const std::string& id, platform::SchemeRequest r) {
        // Each call gets its own RecordingPending, so its answer is filed under id.
        bridge.serve(std::make_shared<RecordingPending>(id, events, answers), std::move(r));
    }

    // Returns the first answer filed under id and throws when none came. The reference points into
    // answers, so it is only good until the next answer is recorded.
    const platform::SchemeResponse& answer_of(const std::string& id) {
        for (const auto& a : answers)
            if (a.id == id) return a.response;
        throw std::runtime_error("no answer for " + id);
    }

    static std::string body_text(const platform::SchemeResponse& r) { return {r.body.begin(), r.body.end()}; }

    test::TempHome home;
    test::RecordingServices services;
    FakeDialogs dialogs;
    FakeWindow window;
    core::StoreAccess store;
    Bridge bridge;
    std::vector<std::string> events;
    std::vector<RecordedResponse> answers;
};

TEST_F(BridgeTest, ACallArrivingDuringADialogWaitsForTheCallBeforeIt) {
    // The message box's event loop delivers the page's next two calls while it is up.
    dialogs.while_message_shown = [&] {
        // Serving from inside the box's callback puts the next calls in while the first one is
        // still running.
        events.push_back("box up");
        serve("second", request("shell:intercepter_fermeture", R"({"actif":true})"));
        serve("third", request("shell:etat_fenetre", "{}"));
        events.push_back("box down");
    };
    window.on_intercept = [&](bool) { events.push_back("close intercepted"); };
    dialogs.message_answer = 1;

    // The first call opens the box, and while it is up the fake serves two more calls. The
    // expected events show those calls wait: both box events come before any answer. The second
    // call's window change runs only after the first is answered, and then the calls are answered
    // in arrival order.
    serve("first", request("shell:boite_message", R"({"texte":"Quitter ?","boutons":["Oui","Non"]})"));

    EXPECT_EQ(events, (std::vector<std::string>{"box up", "box down", "answered first", "close intercepted",
                                                "answered second", "answered third"}));
    // The box's answer is the chosen button's index, sent as the JSON text 1.
    EXPECT_EQ(body_text(answer_of("first")), "1");
    EXPECT_EQ(answer_of("first").content_type, json_type);
    // A service that returns nothing answers JSON null.
    EXPECT_EQ(body_text(answer_of("second")), "null");
    // 1280 is the width FakeWindow::state reports.
    EXPECT_EQ(json::parse(body_text(answer_of("third"))).at("largeur"), 1280);

    // Once idle, the next call is answered at once.
    serve("fourth", request("shell:infos_application", "{}"));
    // The queue has drained, so this call is answered inside serve itself and is the last event.
    EXPECT_EQ(events.back(), "answered fourth");
}

// Each fault, whether a thrown exception, a bad argument, unwanted bytes or an unknown name, is
// answered with error_type and a text. The size check shows all eight requests were answered.
TEST_F(BridgeTest, EveryFaultIsAnAnswerInTheOneVoice) {
    dialogs.message_throws = true;
    const std::vector<std::uint8_t> raw = {1, 2, 3};
    serve("throws", request("shell:boite_message", R"({"texte":"t"})"));
    serve("bad argument", request("shell:ecrire_fichier_texte", R"({"chemin":3,"texte":"x"})"));
    // The JSON is "{}" but raw bytes follow it, so the call arrives with an 'octets' it does not
    // take.
    serve("bytes to a service", request("shell:etat_fenetre", "{}", &raw));
    // Bytes given both inline as 'octets' and as a raw tail are refused as given twice.
    serve("bytes twice", request("ecrire_fichier", R"({"chemin":"/tmp/x","octets":[1]})", &raw));
    serve("unknown service", request("shell:effacer", "{}"));
    serve("unknown command", request("effacer", "{}"));
    // Store commands refuse raw bytes just as the shell services do.
    serve("bytes to the store", request("magasin:ecrire_lot", R"({"ecritures":[]})", &raw));
    serve("unknown store command", request("magasin:effacer", "{}"));

    const std::pair<const char*, const char*> expected[] = {
        {"throws", "shell:boite_message: no display"},
        {"bad argument", "invalid argument 'chemin' for command 'shell:ecrire_fichier_texte': expected a text, got a number"},
        {"bytes to a service", "invalid argument 'octets' for command 'shell:etat_fenetre': this command takes no bytes"},
        {"bytes twice", "invalid argument 'octets' for command 'ecrire_fichier': given twice (inline and as raw bytes)"},
        {"unknown service", "unknown command 'shell:effacer'"},
        {"unknown command", "unknown command 'effacer'"},
        {"bytes to the store", "invalid argument 'octets' for command 'magasin:ecrire_lot': this command takes no bytes"},
        {"unknown store command", "unknown command 'magasin:effacer'"},
    };
    ASSERT_EQ(answers.size(), std::size(expected));
    for (const auto& [id, text] : expected) {
        EXPECT_EQ(answer_of(id).content_type, error_type) << id;
        EXPECT_EQ(body_text(answer_of(id)), text) << id;
    }
}

TEST_F(BridgeTest, StoreCallsReachTheDatabaseInTheirOrder) {
    // The second batch rewrites one key and removes the other, so the read sees a single entry
    // holding the rewritten value.
    serve("write", request("magasin:ecrire_lot", R"({"ecritures":[["orvane:bac","1"],["orvane:dossier:d","x"]]})"));
    serve("rewrite", request("magasin:ecrire_lot", R"({"ecritures":[["orvane:bac","2"]],"retraits":["orvane:dossier:d"]})"));
    serve("read", request("magasin:lire_tout", "{}"));
    EXPECT_EQ(body_text(answer_of("write")), "null");
    // Comparing parsed values makes the test ignore key order and spacing in the answer.
    EXPECT_EQ(json::parse(body_text(answer_of("read"))), json::parse(R"({"entrees":[["orvane:bac","2"]],"migre":false})"));
}

TEST_F(BridgeTest, ACallerWithoutTheTokenIsRefusedAndNothingRuns) {
    auto r = request("shell:intercepter_fermeture", R"({"actif":true})");
    // Same length as the good token but different content.
    r.headers[std::string(token_header)] = std::string(32, 'b');
    serve("intruder", std::move(r));
    // The 403 comes before dispatch: window.intercepted stays false, so the service never ran.
    EXPECT_EQ(answer_of("intruder").status, 403);
    EXPECT_FALSE(window.intercepted);
}

class BridgeTickets : public BridgeTest {
protected:
    // A vault document of `size` bytes all equal to `fill`, written through the bridge.
    void write_document(const std::string& name, std::size_t size, std::uint8_t fill) {
        const std::vector<std::uint8_t> bytes(size, fill);
        // Writes to vault folder P__d_1 with the bytes sent as a raw tail, not inline.
        serve("write " + name, request("ecrire_document_coffre", R"({"sousDossier":"P__d_1","nom":")" + name + R"("})",
                                       &bytes));
        ASSERT_EQ(answer_of("write " + name).content_type, json_type) << body_text(answer_of("write " + name));
    }
    const platform::SchemeResponse& read_document(const std::string& name) {
        serve("read " + name, request("lire_document_coffre", R"({"sousDossier":"P__d_1","nom":")" + name + R"("})"));
        return answer_of("read " + name);
    }
};

// The threshold is inclusive. ticket_threshold - 1 bytes come back inline as bytes_type, while
// exactly ticket_threshold bytes come back as a 32-character ticket that take_ticket redeems for
// the bytes.
TEST_F(BridgeTickets, BytesBelowTheThresholdComeBackDirectlyAndFromItAsATicket) {
    write_document("small.bin", ticket_threshold - 1, 7);
    write_document("large.bin", ticket_threshold, 9);

    const auto& small = read_document("small.bin");
    EXPECT_EQ(small.content_type, bytes_type);
    EXPECT_EQ(small.body, std::vector<std::uint8_t>(ticket_threshold - 1, 7));

    const auto& large = read_document("large.bin");
    ASSERT_EQ(large.content_type, ticket_type);
    const std::string ticket = body_text(large);
    EXPECT_EQ(ticket.size(), 32u);
    auto taken = bridge.take_ticket(ticket);
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, std::vector<std::uint8_t>(ticket_threshold, 9));
    // A ticket is good once.
    EXPECT_FALSE(bridge.take_ticket(ticket));
    // An empty string names no ticket.
    EXPECT_FALSE(bridge.take_ticket(""));
}

// The loop runs i = 0 through kept_tickets, leaving kept_tickets + 1 tickets uncollected, one more
// than are kept, so the first is let go. Each document is filled with its own index so the checks
// below can tell the bytes apart.
TEST_F(BridgeTickets, UncollectedAnswersBeyondTheLimitEvictTheOldest) {
    std::vector<std::string> tickets;
    for (std::size_t i = 0; i <= Bridge::kept_tickets; ++i) {
        const std::string name = "doc" + std::to_string(i) + ".bin";
        write_document(name, ticket_threshold, static_cast<std::uint8_t>(i));
        const auto& answer = read_document(name);
        ASSERT_EQ(answer.content_type, ticket_type);
        tickets.push_back(body_text(answer));
    }
    EXPECT_FALSE(bridge.take_ticket(tickets[0])) << "the oldest answer should have been let go";
    // The others are still there, each with its own bytes, in any order of collection.
    for (std::size_t i = tickets.size() - 1; i >= 1; --i) {
        auto taken = bridge.take_ticket(tickets[i]);
        ASSERT_TRUE(taken) << i;
        EXPECT_EQ(*taken, std::vector<std::uint8_t>(ticket_threshold, static_cast<std::uint8_t>(i))) << i;
    }
    // Collecting frees room: a new answer evicts nothing.
    write_document("again.bin", ticket_threshold, 42);
    const std::string again = body_text(read_document("again.bin"));
    EXPECT_TRUE(bridge.take_ticket(again));
}

}  // namespace
}  // namespace kermela::shell
