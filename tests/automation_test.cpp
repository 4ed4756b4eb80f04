// The automation registry: lookups, conversions of plain fields and the
// messages a console user sees when something is wrong.
#include "platform/automation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wd {
namespace {

// A small controller with one field of each plain kind, a read-only field
// and an operation that takes an integer.
struct RegistryTest : ::testing::Test {
    // SetUp ties the registry to the variables below, and googletest builds a new fixture for each
    // test, so no test sees values another one changed.
    Automation automation;
    int coins = 5;
    float volume = 0.5f;
    bool music = true;
    std::string name = "Cook";
    std::vector<std::string> lastArgs;
    int boughtCount = 0;

    void SetUp() override {
        automation.IntField("Wallet", "Coins", coins);
        automation.FloatField("Settings", "Volume", volume);
        automation.BoolField("Settings", "Music", music);
        automation.StringField("Settings", "Name", name);
        // With a getter and no setter the field is read-only. The value is worked out at each
        // read, so it follows `coins`: 5 gives 50, 12 gives 120.
        automation.Field("Wallet", "Total", [this] { return Json(coins * 10); });
        // The arguments are stored before IntArg checks them. A bad integer throws from IntArg, so
        // `lastArgs` has changed by then but `boughtCount` keeps its old value.
        automation.Op("Wallet", "Buy", [this](const std::vector<std::string>& args) {
            lastArgs = args;
            boughtCount = Automation::IntArg(args, 0, "Wallet.Buy count");
        });
    }

    // Turns the outcome of a call into text that can be compared. Only AutomationError is caught;
    // another exception leaves the function and fails the test. A call that succeeds gives "(no
    // error)", which matches none of the expected messages.
    std::string ErrorOf(const std::function<void()>& run) {
        try {
            run();
        } catch (const AutomationError& error) {
            return error.what();
        }
        return "(no error)";
    }
};

TEST_F(RegistryTest, PlainFieldsReadAndWriteTheVariables) {
    EXPECT_EQ(automation.Get("Wallet.Coins"), Json(5));
    EXPECT_EQ(automation.Get("Wallet.Total"), Json(50));
    // Writing through the registry has to reach the fixture's own variable, and the computed total
    // has to follow it.
    automation.Set("Wallet.Coins", Json(12));
    EXPECT_EQ(coins, 12);
    EXPECT_EQ(automation.Get("Wallet.Total"), Json(120));

    automation.Set("Settings.Name", Json("Chef"));
    automation.Set("Settings.Music", Json(false));
    automation.Set("Settings.Volume", Json(0.1));
    EXPECT_EQ(name, "Chef");
    EXPECT_FALSE(music);
    EXPECT_FLOAT_EQ(volume, 0.1f);
    // A float reads back as the short decimal it was set to, not its double expansion.
    EXPECT_EQ(automation.Get("Settings.Volume").dump(), "0.1");
}

TEST_F(RegistryTest, SettingAValueOfTheWrongKindIsRefusedAndKeepsTheOldValue) {
    struct Case {
        const char* field;
        Json value;
        const char* message;
    };
    // Each message is looked for anywhere in the error, so some cases give only the part that
    // matters. The two values of three thousand million are whole numbers but lie outside a 32-bit
    // int, and 1e300 is a finite double too large for a float.
    const Case cases[] = {
        {"Wallet.Coins", Json("7"), "field \"Wallet.Coins\" takes an integer, not \"7\""},
        {"Wallet.Coins", Json(2.5), "field \"Wallet.Coins\" takes an integer, not 2.5"},
        {"Wallet.Coins", Json(true), "field \"Wallet.Coins\" takes an integer, not true"},
        {"Wallet.Coins", Json(3000000000LL), "takes an integer in the int range, not 3000000000"},
        {"Wallet.Coins", Json(-3000000000LL), "takes an integer in the int range"},
        {"Settings.Volume", Json("loud"), "field \"Settings.Volume\" takes a number, not \"loud\""},
        {"Settings.Volume", Json(1e300), "takes a finite number"},
        {"Settings.Music", Json(1), "field \"Settings.Music\" takes true or false, not 1"},
        {"Settings.Name", Json(nullptr), "field \"Settings.Name\" takes a string, not null"},
        {"Settings.Name", Json::array({"a"}), "takes a string, not [\"a\"]"},
        {"Wallet.Total", Json(1), "field \"Wallet.Total\" is read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field + (" = " + c.value.dump()));
        // Read through the registry rather than from the variable, so the same check works for
        // every kind of field, the read-only one included.
        const Json before = automation.Get(c.field);
        // The assignment runs a second time only when the check fails, to print the error it gave.
        EXPECT_NE(ErrorOf([&] { automation.Set(c.field, c.value); }).find(c.message),
                  std::string::npos)
            << ErrorOf([&] { automation.Set(c.field, c.value); });
        EXPECT_EQ(automation.Get(c.field), before);
    }
}

TEST_F(RegistryTest, WholeNumbersWrittenWithAPointAreIntegers) {
    // What counts is the value, not how it is written: 40.0 has no fraction and is accepted by an
    // integer field, while 2.5 is refused in the test above.
    automation.Set("Wallet.Coins", Json(40.0));
    EXPECT_EQ(coins, 40);
    // The other direction works too: a float field takes a JSON integer.
    automation.Set("Settings.Volume", Json(2));
    EXPECT_FLOAT_EQ(volume, 2.0f);
}

TEST_F(RegistryTest, UnknownNamesListWhatThereIs) {
    struct Case {
        std::function<void()> run;
        const char* message;
    };
    // The help text depends on how much of the name is known: a known controller lists its
    // members, an unknown one lists the controllers that have members of that sort. Settings has
    // fields but no operations, so calling into it counts as an unknown controller. The lists are
    // alphabetical: Settings comes before Wallet although Wallet was registered first.
    const Case cases[] = {
        {[&] { automation.Get("Wallet.Gems"); },
         "no field \"Wallet.Gems\" (fields of Wallet: Coins, Total)"},
        {[&] { automation.Set("Wallet.Gems", Json(1)); },
         "no field \"Wallet.Gems\" (fields of Wallet: Coins, Total)"},
        {[&] { automation.Get("Shop.Coins"); },
         "no field \"Shop.Coins\" (no controller \"Shop\" has fields; controllers with fields: "
         "Settings, Wallet)"},
        {[&] { automation.Call("Wallet.Sell", {}); },
         "no operation \"Wallet.Sell\" (operations of Wallet: Buy)"},
        {[&] { automation.Call("Settings.Buy", {}); },
         "no operation \"Settings.Buy\" (no controller \"Settings\" has operations; controllers "
         "with operations: Wallet)"},
        {[&] { automation.Get("Coins"); }, "bad field name \"Coins\": expected Controller.field"},
        {[&] { automation.Get("Wallet."); }, "bad field name \"Wallet.\""},
        {[&] { automation.Call(".Buy", {}); }, "bad operation name \".Buy\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // rfind with position 0 can only match at the start, so the message must begin with the
        // expected text but may go on after it.
        EXPECT_EQ(ErrorOf(c.run).rfind(c.message, 0), 0u) << ErrorOf(c.run);
    }

    // With nothing registered there are no names to suggest, so the message has a wording of its
    // own.
    Automation empty;
    EXPECT_EQ(ErrorOf([&] { empty.Get("Wish.Wishes"); }),
              "no field \"Wish.Wishes\" (no fields are registered)");
}

TEST_F(RegistryTest, OperationsGetTheirArgumentsAndCheckIntegers) {
    // A leading plus sign is allowed, and arguments the operation does not read are still handed
    // to it.
    automation.Call("Wallet.Buy", {"+3", "extra"});
    EXPECT_EQ(boughtCount, 3);
    EXPECT_EQ(lastArgs, (std::vector<std::string>{"+3", "extra"}));
    automation.Call("Wallet.Buy", {"-2"});
    EXPECT_EQ(boughtCount, -2);

    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The whole argument must be an integer: leading blanks, trailing letters, a second sign and a
    // lone sign are refused. The last case is well formed but above 2147483647, so it gets a
    // different message.
    const Case cases[] = {
        {{}, "Wallet.Buy count: missing argument 1 (an integer)"},
        {{"three"}, "Wallet.Buy count: argument 1 is \"three\", not an integer"},
        {{"3x"}, "argument 1 is \"3x\", not an integer"},
        {{"2.5"}, "argument 1 is \"2.5\", not an integer"},
        {{""}, "argument 1 is \"\", not an integer"},
        {{"-"}, "argument 1 is \"-\", not an integer"},
        {{"+-4"}, "argument 1 is \"+-4\", not an integer"},
        {{" 4"}, "argument 1 is \" 4\", not an integer"},
        {{"99999999999"}, "argument 1 is \"99999999999\", out of the int range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // None of the arguments stands for 100, so finding it afterwards shows that the error came
        // before the assignment.
        boughtCount = 100;
        const std::string error = ErrorOf([&] { automation.Call("Wallet.Buy", c.args); });
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(boughtCount, 100);
    }
}

TEST(Automation, RegisteringAgainReplacesAndClearForgetsEverything) {
    Automation automation;
    automation.Field("Engine", "time", [] { return Json(1); });
    // The same name again replaces the getter, so reading gives 2 and the name is listed once.
    automation.Field("Engine", "time", [] { return Json(2); });
    automation.Op("Engine", "Reload", [](const std::vector<std::string>&) {});
    EXPECT_EQ(automation.Get("Engine.time"), Json(2));
    EXPECT_EQ(automation.FieldNames(), std::vector<std::string>{"Engine.time"});
    EXPECT_EQ(automation.OperationNames(), std::vector<std::string>{"Engine.Reload"});

    automation.Clear();
    EXPECT_FALSE(automation.HasField("Engine.time"));
    EXPECT_FALSE(automation.HasOperation("Engine.Reload"));
    // The dot separates controller and member in a full name, so a controller name may not contain
    // one, and a member name may not be empty.
    EXPECT_THROW(automation.Field("Engine", "", [] { return Json(1); }), AutomationError);
    EXPECT_THROW(automation.Field("Eng.ine", "time", [] { return Json(1); }), AutomationError);
}

TEST(Automation, AnOperationMayClearTheRegistryWhileItRuns) {
    // A reload rebuilds every controller from inside an operation.
    Automation automation;
    int runs = 0;
    // Clear drops the registry's entry for the function that is still running. The increment after
    // it still uses the captured reference to `runs`, so Call has to keep the function alive until
    // it returns.
    automation.Op("Engine", "Reload", [&](const std::vector<std::string>&) {
        automation.Clear();
        ++runs;
    });
    automation.Call("Engine.Reload", {});
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(automation.HasOperation("Engine.Reload"));
}

}  // namespace
}  // namespace wd
