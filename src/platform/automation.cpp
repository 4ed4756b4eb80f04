/*
 * Keeps a registry that lets text such as "Menu.Count" read a field, write it or run an operation
 * without knowing the C++ object behind it. The typed helpers wrap a plain variable in a getter
 * and a checking setter and pass both to Field; AddReference stores a link test beside its
 * read-only field. Get, Set and Call look up the full name and throw AutomationError when it is
 * missing. The stored functions refer to the registrant's variables, so those must live until
 * their entries are replaced or cleared.
 */
#include "platform/automation.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>

#include "platform/json_input.h"

namespace wd {

namespace {

// Only the member may hold further dots: "Menu.a.b" gives "Menu" and "a.b".
struct QualifiedName {
    std::string controller;
    std::string member;
};

// "Controller.member": both parts non-empty, split at the first dot.
QualifiedName Split(const std::string& qualified, const char* kind) {
    const std::size_t dot = qualified.find('.');
    // A dot at index 0 leaves no controller and a dot at the end leaves no member: "Menu." has
    // size 5 and its dot at 4, so 4 + 1 equals the size and the name is refused.
    if (dot == std::string::npos || dot == 0 || dot + 1 == qualified.size()) {
        throw AutomationError("bad " + std::string(kind) + " name \"" + Excerpt(qualified) +
                              "\": expected Controller." + kind);
    }
    return {qualified.substr(0, dot), qualified.substr(dot + 1)};
}

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

// The message for a name that is not registered: lists what the controller
// does have, or the controllers there are when the controller is unknown.
template <typename Map>
std::string NotFound(const Map& entries, const std::string& qualified, const char* kind,
                     const char* plural) {
    // Split throws its own message for a malformed name, so the lists below are built only for a
    // well-formed one.
    const QualifiedName name = Split(qualified, kind);
    std::vector<std::string> members;
    std::set<std::string> controllers;
    for (const auto& entry : entries) {
        // Field and Op pass every key through Split before storing it, so the dot is present here.
        // The set drops the repeats that arise when a controller has several entries.
        const std::size_t dot = entry.first.find('.');
        const std::string controller = entry.first.substr(0, dot);
        controllers.insert(controller);
        if (controller == name.controller) members.push_back(entry.first.substr(dot + 1));
    }
    std::string message = "no " + std::string(kind) + " \"" + Excerpt(qualified) + "\" (";
    // With Menu.Count and Menu.Title registered as fields, asking for Menu.Size gives: no field
    // "Menu.Size" (fields of Menu: Count, Title).
    if (!members.empty()) {
        message += std::string(plural) + " of " + name.controller + ": " + Join(members);
    } else if (!controllers.empty()) {
        message += "no controller \"" + Excerpt(name.controller) + "\" has " + plural +
                   "; controllers with " + plural + ": " +
                   Join(std::vector<std::string>(controllers.begin(), controllers.end()));
    } else {
        message += std::string("no ") + plural + " are registered";
    }
    return message + ")";
}

std::string Describe(const Json& value) { return JsonExcerpt(value); }

// Does not return, so a setter may treat the value as checked after this call. Setters call it
// before they assign, which leaves the variable unchanged on a bad value.
[[noreturn]] void WrongType(const std::string& qualified, const char* wanted, const Json& value) {
    throw AutomationError("field \"" + qualified + "\" takes " + wanted + ", not " +
                          Describe(value));
}

}  // namespace

void Automation::Field(const std::string& controller, const std::string& field, Getter get,
                       Setter set) {
    const std::string qualified = controller + "." + field;
    // Called only for its check; the result is dropped.
    Split(qualified, "field");
    // Split alone would accept controller "A.B" with field "c" and read it as "A" and "B.c", so
    // error messages would list the field under the wrong controller.
    if (controller.find('.') != std::string::npos) {
        throw AutomationError("bad controller name \"" + controller + "\": it may not hold a dot");
    }
    // A getter is required because Get calls it without a check. A null setter is allowed and
    // makes the field read-only.
    if (!get) throw AutomationError("field \"" + qualified + "\" has no getter");
    // Registering again replaces the entry: a controller rebuilt in place
    // registers the same names once more.
    fields_[qualified] = FieldEntry{std::move(get), std::move(set)};
}

// Keeps the naming rules of Field. The operations have their own map, so a field and an operation
// may share a name.
void Automation::Op(const std::string& controller, const std::string& operation, Operation op) {
    const std::string qualified = controller + "." + operation;
    Split(qualified, "operation");
    if (controller.find('.') != std::string::npos) {
        throw AutomationError("bad controller name \"" + controller + "\": it may not hold a dot");
    }
    if (!op) throw AutomationError("operation \"" + qualified + "\" has nothing to run");
    ops_[qualified] = std::move(op);
}

// Both lambdas hold a reference to the caller's variable, so a read shows its current value. The
// name is copied into the setter because it is needed long after this call returns.
void Automation::IntField(const std::string& controller, const std::string& field, int& value) {
    const std::string qualified = controller + "." + field;
    Field(
        controller, field, [&value] { return Json(value); },
        [&value, qualified](const Json& json) {
            constexpr double kMin = std::numeric_limits<int>::min();
            constexpr double kMax = std::numeric_limits<int>::max();
            // Every integer JSON value, and a float with nothing after the
            // point (3.0), is an integer; 3.5 and "3" are not.
            if (!json.is_number()) WrongType(qualified, "an integer", json);
            const double d = json.get<double>();
            if (!std::isfinite(d) || std::floor(d) != d) WrongType(qualified, "an integer", json);
            // The range is tested before the cast, since converting a double that does not fit
            // into an int is undefined behaviour. With a 32-bit int, 2147483647 passes and
            // 2147483648 is refused.
            if (d < kMin || d > kMax) {
                WrongType(qualified, "an integer in the int range", json);
            }
            value = static_cast<int>(d);
        });
}

void Automation::FloatField(const std::string& controller, const std::string& field, float& value) {
    const std::string qualified = controller + "." + field;
    Field(
        controller, field, [&value] { return Json(ShortestDecimal(value)); },
        [&value, qualified](const Json& json) {
            if (!json.is_number()) WrongType(qualified, "a number", json);
            const double d = json.get<double>();
            // A value can be finite as a double and still too large for a float: 1e39 is refused,
            // as the largest float is about 3.4e38.
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
                WrongType(qualified, "a finite number", json);
            }
            value = static_cast<float>(d);
        });
}

void Automation::BoolField(const std::string& controller, const std::string& field, bool& value) {
    const std::string qualified = controller + "." + field;
    Field(
        controller, field, [&value] { return Json(value); },
        [&value, qualified](const Json& json) {
            // Numbers are not taken as truth values, so 0 and 1 are refused.
            if (!json.is_boolean()) WrongType(qualified, "true or false", json);
            value = json.get<bool>();
        });
}

void Automation::StringField(const std::string& controller, const std::string& field,
                             std::string& value) {
    const std::string qualified = controller + "." + field;
    Field(
        controller, field, [&value] { return Json(value); },
        [&value, qualified](const Json& json) {
            if (!json.is_string()) WrongType(qualified, "a string", json);
            value = json.get<std::string>();
        });
}

// Field gets no setter, so Set reports the reference as read-only. It also runs first: a bad name
// throws before references_ changes. The test is asked on each read, so a link made after
// registration shows up.
void Automation::AddReference(const std::string& controller, const std::string& field,
                              const std::string& targetName, std::function<bool()> linked) {
    Field(controller, field, [linked, targetName] { return linked() ? Json(targetName) : Json(nullptr); });
    references_[controller + "." + field] = std::move(linked);
}

std::vector<std::string> Automation::ReferenceNames() const {
    std::vector<std::string> names;
    for (const auto& entry : references_) names.push_back(entry.first);
    return names;
}

// Runs every link test at the time of the call, so the answer can change as the scene links its
// controllers. An empty result means that all registered references are linked.
std::vector<std::string> Automation::UnlinkedReferences() const {
    std::vector<std::string> unlinked;
    for (const auto& [name, linked] : references_) {
        if (!linked()) unlinked.push_back(name);
    }
    return unlinked;
}

Json Automation::Get(const std::string& qualified) const {
    const auto it = fields_.find(qualified);
    if (it == fields_.end()) throw AutomationError(NotFound(fields_, qualified, "field", "fields"));
    return it->second.get();
}

void Automation::Set(const std::string& qualified, const Json& value) {
    const auto it = fields_.find(qualified);
    if (it == fields_.end()) throw AutomationError(NotFound(fields_, qualified, "field", "fields"));
    // An empty std::function tests false, which is how a field registered without a setter is
    // recognised.
    if (!it->second.set) throw AutomationError("field \"" + qualified + "\" is read-only");
    // A controller's own check may quote the value whole; the value came
    // from outside, so the message is cut to an excerpt of it.
    try {
        // Only AutomationError is caught and shortened; any other exception from the setter
        // reaches the caller unchanged.
        it->second.set(value);
    } catch (const AutomationError& error) {
        throw AutomationError(ShortMessage(error.what()));
    }
}

void Automation::Call(const std::string& qualified, const std::vector<std::string>& args) {
    const auto it = ops_.find(qualified);
    if (it == ops_.end()) {
        throw AutomationError(NotFound(ops_, qualified, "operation", "operations"));
    }
    // Copy: the operation may register or clear entries (a reload does).
    const Operation op = it->second;
    // As for fields: what an operation's own check quotes of its arguments
    // is cut to an excerpt.
    try {
        op(args);
    } catch (const AutomationError& error) {
        throw AutomationError(ShortMessage(error.what()));
    }
}

std::vector<std::string> Automation::FieldNames() const {
    std::vector<std::string> names;
    names.reserve(fields_.size());
    for (const auto& entry : fields_) names.push_back(entry.first);
    return names;
}

std::vector<std::string> Automation::OperationNames() const {
    std::vector<std::string> names;
    names.reserve(ops_.size());
    for (const auto& entry : ops_) names.push_back(entry.first);
    return names;
}

// The three maps go together because each reference has an entry in both fields_ and references_;
// clearing one alone would make Get and UnlinkedReferences disagree.
void Automation::Clear() {
    fields_.clear();
    ops_.clear();
    references_.clear();
}

// The index counts from 0 but messages count from 1, so index 0 is reported as "argument 1". The
// text `what` opens each message.
int Automation::IntArg(const std::vector<std::string>& args, std::size_t index,
                       const std::string& what) {
    const std::string position = "argument " + std::to_string(index + 1);
    if (index >= args.size())
        throw AutomationError(what + ": missing " + position + " (an integer)");
    const std::string& text = args[index];
    // An optional sign and decimal digits, nothing else ("+5", "-5"; not "5x", " 5", "+-5").
    const std::size_t sign = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    // A lone sign or an empty text fails the size test, so text[0] below is read only when there
    // is a character.
    const bool digitsOnly =
        text.size() > sign && text.find_first_not_of("0123456789", sign) == std::string::npos;
    if (!digitsOnly) {
        throw AutomationError(what + ": " + position + " is \"" + Excerpt(text) + "\", not an integer");
    }
    // from_chars accepts a minus but not a plus, so a leading plus is stepped over: "+5" is parsed
    // from the "5", "-5" from its sign.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    int value = 0;
    const auto result = std::from_chars(first, text.data() + text.size(), value);
    // The characters are already checked, so the error left to report is a number too large or too
    // small for int.
    if (result.ec != std::errc()) {
        throw AutomationError(what + ": " + position + " is \"" + Excerpt(text) +
                              "\", out of the int range");
    }
    return value;
}

float Automation::SecondsArg(const std::vector<std::string>& args, std::size_t index,
                              const std::string& what) {
    const std::string position = "argument " + std::to_string(index + 1);
    if (index >= args.size()) throw AutomationError(what + ": missing " + position + " (a number of seconds)");
    const std::string& text = args[index];
    try {
        std::size_t used = 0;
        // stof stops at the first character it can't use, so for "5x" it returns 5 with used at 1,
        // and the size test refuses it. It also accepts "inf", which isfinite refuses. Text it
        // can't convert or that is out of range throws, and the empty handler leads to the same
        // message below.
        const float seconds = std::stof(text, &used);
        if (used == text.size() && std::isfinite(seconds)) return seconds;
    } catch (const std::exception&) {
    }
    throw AutomationError(what + ": " + position + " is \"" + Excerpt(text) + "\", not a number of seconds");
}

double Automation::ShortestDecimal(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[32];
    // to_chars without a precision writes the shortest text that reads back as the same float.
    // Reading that text as a double gives the nearest double to 0.1, whereas a direct cast would
    // keep the float's rounding error.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double out = static_cast<double>(value);
    std::from_chars(buffer, written.ptr, out);
    return out;
}

}  // namespace wd
