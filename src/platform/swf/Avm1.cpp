/*
 * Interprets a movie's ActionScript bytecode under limits on actions, stack, text, objects and
 * call depth. Blocks handed to Queue are executed in order by RunQueue on one value stack;
 * CallCallback enters from the host's side, with arguments and result as XML. Execute decodes the
 * actions, Call opens a scope and a stack frame for a function and runs Execute on its body, and
 * CallNative passes movie control and external calls to the host. A limit broken during a run
 * throws Abort, which the entry points catch and log once per kind. One list owns the objects, and
 * Collect frees them between runs.
 */
#include "platform/swf/Avm1.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "platform/swf/SwfReader.h"
#include "platform/swf/SwfXml.h"

namespace swf {

namespace {

// The kind decides how an Object behaves: an array keeps its length up to date, functions and
// natives can be called, a clip answers the frame counters, and an activation holds the locals of
// one call.
enum Kind { kPlain, kArray, kFunction, kNative, kClip, kActivation };

enum Native {
    kNoNative,
    kExternalCall,
    kExternalAddCallback,
    kClipPlay,
    kClipStop,
    kClipNextFrame,
    kClipPrevFrame,
    kClipGotoAndStop,
    kClipGotoAndPlay,
};

// What a function object needs to run later. start and end are offsets into the defining block, so
// the body is not cut out, and pool is the constant pool in force at the definition. params and
// paramRegisters run in parallel; register 0 means that the parameter is stored by name.
struct FunctionDef {
    ActionBlock code;
    size_t start = 0, end = 0;
    std::vector<std::string> params;
    std::vector<uint8_t> paramRegisters;
    bool v2 = false;
    uint8_t registerCount = 0;
    uint16_t flags = 0;
    std::shared_ptr<std::vector<std::string>> pool;
};

// DefineFunction2 flags.
constexpr uint16_t kPreloadThis = 0x0001, kSuppressThis = 0x0002, kPreloadArguments = 0x0004,
                   kSuppressArguments = 0x0008, kPreloadSuper = 0x0010, kPreloadRoot = 0x0040,
                   kPreloadParent = 0x0080, kPreloadGlobal = 0x0100;

constexpr size_t kMaxPropertiesPerObject = 65536;

// Value::Text returns a reference, so a value without text needs a lasting string to refer to.
const std::string kEmpty;

// Accepts plain decimal array indexes. At most nine digits keep the sum below 1000000000, which
// fits 32 bits, and a leading zero is refused: "7" gives 7 and "0" gives 0, but "07" is an
// ordinary property name. index is written only on success.
bool IsIndex(const std::string& s, uint32_t& index) {
    if (s.empty() || s.size() > 9)
        return false;
    uint32_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + static_cast<uint32_t>(c - '0');
    }
    if (s.size() > 1 && s[0] == '0')
        return false;
    index = v;
    return true;
}

// Counts characters by skipping UTF-8 continuation bytes (10xxxxxx). A two-byte character counts
// once, so the length a movie sees can be below the byte size that the text limits use.
size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

} // namespace

// props serves the lookups, and order remembers the names by their first write, since the map has
// no order; SetMember adds to both together. scopeParent links an activation or a function to the
// scope around it. Pointers between objects own nothing: Collect follows props and scopeParent to
// find what is still in use.
class Object {
public:
    explicit Object(int k) : kind(k) {}
    int kind;
    std::unordered_map<std::string, Value> props;
    std::vector<std::string> order;
    Object* scopeParent = nullptr;
    std::shared_ptr<FunctionDef> def;
    int native = kNoNative;
    bool marked = false;

    const Value* Find(const std::string& name) const {
        auto it = props.find(name);
        return it == props.end() ? nullptr : &it->second;
    }
};

// State of one block or function body while it executes. registers points at the shared global
// registers or at ownRegisters in this same struct, so a Context must not be copied or moved once
// that is set. scope stays null for a queued block, whose variables live on _root. stackBase marks
// where this frame's part of the common stack begins.
struct Avm1::Context {
    ActionBlock code;
    Object* scope = nullptr;
    Value thisValue;
    std::vector<Value>* registers = nullptr;
    std::vector<Value> ownRegisters;
    std::shared_ptr<std::vector<std::string>> pool;
    size_t stackBase = 0;
    int depth = 0;
};

const std::string& Value::Text() const { return text ? *text : kEmpty; }

// Sets up the names a movie can use. The clip methods are ordinary members of _root, so a bare
// stop() is found by the normal variable lookup. One ExternalInterface object is reachable both
// through flash.external and as a global.
Avm1::Avm1(Avm1Host& host) : _host(host) {
    _global = NewObject(kPlain);
    _root = NewObject(kClip);
    Object* external = NewObject(kPlain);
    Object* ei = NewObject(kPlain);
    Object* flash = NewObject(kPlain);
    SetMember(ei, "call", Value::Obj(NewNative(kExternalCall)));
    SetMember(ei, "addCallback", Value::Obj(NewNative(kExternalAddCallback)));
    SetMember(ei, "available", Value::Bool(true));
    SetMember(external, "ExternalInterface", Value::Obj(ei));
    SetMember(flash, "external", Value::Obj(external));
    SetMember(_global, "flash", Value::Obj(flash));
    SetMember(_global, "ExternalInterface", Value::Obj(ei));
    SetMember(_root, "play", Value::Obj(NewNative(kClipPlay)));
    SetMember(_root, "stop", Value::Obj(NewNative(kClipStop)));
    SetMember(_root, "nextFrame", Value::Obj(NewNative(kClipNextFrame)));
    SetMember(_root, "prevFrame", Value::Obj(NewNative(kClipPrevFrame)));
    SetMember(_root, "gotoAndStop", Value::Obj(NewNative(kClipGotoAndStop)));
    SetMember(_root, "gotoAndPlay", Value::Obj(NewNative(kClipGotoAndPlay)));
    // The writes of the set-up above are not counted as changes.
    _changes = 0;
}

Avm1::~Avm1() = default;

// ---------------------------------------------------------------- objects

Object* Avm1::NewObject(int kind) {
    // The cap is twice the live limit because collection waits for the end of a run, so dead
    // objects pile up on top of the live ones until then.
    if (_objects.size() >= kMaxLiveObjects * 2)
        Fail("objects", "SWF player: the movie made too many objects; its actions were cut off");
    _objects.push_back(std::make_unique<Object>(kind));
    ++_allocatedSinceCollect;
    return _objects.back().get();
}

Object* Avm1::NewArray(const std::vector<Value>& elements) {
    Object* a = NewObject(kArray);
    for (size_t i = 0; i < elements.size(); ++i)
        SetMember(a, std::to_string(i), elements[i]);
    // Set explicitly because SetMember touches length only while storing an index; an empty list
    // would otherwise give an array without one.
    SetMember(a, "length", Value::Number(static_cast<double>(elements.size())));
    return a;
}

Object* Avm1::NewNative(int native) {
    Object* f = NewObject(kNative);
    f->native = native;
    return f;
}

// Limits both a single text and the sum of a run, in bytes; Fail throws before the value exists.
// Each full 1024 bytes count like one new object towards the next collection, so a text of 64 KB
// weighs as much as 64 objects.
Value Avm1::MakeString(std::string s) {
    if (s.size() > kMaxStringLength)
        Fail("text", "SWF player: the movie made a text longer than 64 KB; its actions were cut off");
    _runStringBytes += s.size();
    _allocatedSinceCollect += s.size() / 1024;
    if (_runStringBytes > kMaxRunStringBytes)
        Fail("text", "SWF player: the movie made more than 16 MB of text in one frame; its actions were cut off");
    return Value::String(std::move(s));
}

// A new name is appended to order, while an existing one keeps its place there. A null target is
// ignored, and too many names end the run.
void Avm1::SetMember(Object* target, const std::string& name, const Value& value) {
    if (!target)
        return;
    auto it = target->props.find(name);
    if (it == target->props.end()) {
        if (target->props.size() >= kMaxPropertiesPerObject)
            Fail("properties", "SWF player: an object of the movie got too many properties; its actions were cut off");
        target->props.emplace(name, value);
        target->order.push_back(name);
    } else {
        it->second = value;
    }
    ++_changes;
    uint32_t index;
    // Storing past the end stretches an array: with length 2, writing "5" sets length to 6. A
    // write inside leaves it alone, and a write to "length" itself is kept as given. The sum is a
    // double, so it cannot wrap.
    if (target->kind == kArray && name != "length" && IsIndex(name, index)) {
        const Value* len = target->Find("length");
        double n = len && len->type == Value::Type::Number ? len->number : 0;
        if (index + 1.0 > n)
            target->props["length"] = Value::Number(index + 1.0);
    }
}

// A target that is undefined or null, or a name that is missing, gives undefined instead of ending
// the run. A stored property wins over the clip's computed frame counters. The host counts frames
// from 0 and the movie from 1, hence the + 1.
Value Avm1::GetMember(const Value& target, const std::string& name) {
    if (target.type == Value::Type::String) {
        if (name == "length")
            return Value::Number(static_cast<double>(Utf8Length(target.Text())));
        return {};
    }
    if (target.type != Value::Type::Object || !target.object)
        return {};
    Object* o = target.object;
    if (const Value* v = o->Find(name))
        return *v;
    if (o->kind == kClip) {
        if (name == "_currentframe")
            return Value::Number(_host.CurrentFrame() + 1);
        if (name == "_totalframes" || name == "_framesloaded")
            return Value::Number(_host.TotalFrames());
    }
    return {};
}

// ---------------------------------------------------------------- conversions

std::string Avm1::ToString(const Value& v) {
    switch (v.type) {
    case Value::Type::Undefined: return "undefined";
    case Value::Type::Null: return "null";
    case Value::Type::Boolean: return v.boolean ? "true" : "false";
    case Value::Type::String: return v.Text();
    case Value::Type::Number: {
        const double n = v.number;
        if (std::isnan(n))
            return "NaN";
        if (std::isinf(n))
            return n > 0 ? "Infinity" : "-Infinity";
        char buf[40];
        // Whole numbers below 1e15 print without exponent or decimals, and negative zero is
        // replaced so that it does not print as "-0". Others get 15 significant digits, which
        // hides binary rounding: 0.1 + 0.2 prints as 0.3.
        if (n == std::floor(n) && std::fabs(n) < 1e15)
            std::snprintf(buf, sizeof buf, "%.0f", n == 0 ? 0.0 : n);
        else
            std::snprintf(buf, sizeof buf, "%.15g", n);
        return buf;
    }
    case Value::Type::Object: {
        Object* o = v.object;
        if (o->kind == kFunction || o->kind == kNative)
            return "[type Function]";
        if (o->kind != kArray)
            return "[object Object]";
        // Elements joined by commas; nested arrays are not expanded again.
        std::string out;
        const Value* len = o->Find("length");
        const double n = len && len->type == Value::Type::Number ? len->number : 0;
        for (double i = 0; i < n; ++i) {
            if (i > 0)
                out += ',';
            // Missing, undefined and null elements leave an empty place, so 1, null, 2 gives
            // "1,,2". A nested object is written without another call, so an array that contains
            // itself still comes to an end.
            const Value* e = o->Find(std::to_string(static_cast<uint64_t>(i)));
            if (e && e->type != Value::Type::Undefined && e->type != Value::Type::Null)
                out += e->type == Value::Type::Object ? std::string("[object]") : ToString(*e);
            // length is only a number and can lie far above the elements present, so the loop
            // needs this bound. The text is then over the limit, and MakeString refuses it when
            // ToPrimitive passes it on.
            if (out.size() > kMaxStringLength)
                break;
        }
        return out;
    }
    }
    return {};
}

// Text is a number only when all of it, apart from white space around it, can be read: " 42 "
// gives 42 and "0x1F" gives 31, but "12px" and an empty text give NaN. An object goes through its
// text first, so an array holding just 5 gives 5; the second call gets a text and does not recurse
// again.
double Avm1::ToNumber(const Value& v) {
    switch (v.type) {
    case Value::Type::Undefined: return NAN;
    case Value::Type::Null: return 0;
    case Value::Type::Boolean: return v.boolean ? 1 : 0;
    case Value::Type::Number: return v.number;
    case Value::Type::String: {
        const std::string& s = v.Text();
        size_t b = 0, e = s.size();
        while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
            ++b;
        while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
            --e;
        if (b == e)
            return NAN;
        std::string t = s.substr(b, e - b);
        char* end = nullptr;
        double d;
        if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X'))
            d = static_cast<double>(std::strtoll(t.c_str() + 2, &end, 16));
        else
            d = std::strtod(t.c_str(), &end);
        return end && *end == 0 ? d : NAN;
    }
    case Value::Type::Object: return ToNumber(ToPrimitive(v));
    }
    return NAN;
}

// A text is true whenever it is not empty, even "0" or "false". NaN counts as false like 0, and an
// object is true even when it is an empty array.
bool Avm1::ToBoolean(const Value& v) {
    switch (v.type) {
    case Value::Type::Undefined:
    case Value::Type::Null: return false;
    case Value::Type::Boolean: return v.boolean;
    case Value::Type::Number: return v.number != 0 && !std::isnan(v.number);
    case Value::Type::String: return !v.Text().empty();
    case Value::Type::Object: return true;
    }
    return false;
}

// Turns an object into its text and leaves other values as they are. The text goes through
// MakeString, so a mere comparison or addition of objects uses up the run's text allowance and may
// end the run.
Value Avm1::ToPrimitive(const Value& v) {
    if (v.type != Value::Type::Object)
        return v;
    return MakeString(ToString(v));
}

// Compares without conversion: texts by content, objects by identity. NaN is unequal to itself, as
// usual for doubles.
bool Avm1::StrictEquals(const Value& a, const Value& b) {
    if (a.type != b.type)
        return false;
    switch (a.type) {
    case Value::Type::Undefined:
    case Value::Type::Null: return true;
    case Value::Type::Boolean: return a.boolean == b.boolean;
    case Value::Type::Number: return a.number == b.number;
    case Value::Type::String: return a.Text() == b.Text();
    case Value::Type::Object: return a.object == b.object;
    }
    return false;
}

// Undefined and null equal each other and nothing else; this must be settled before numbers come
// in, because null would otherwise equal 0. An object is compared through its text, after which
// both sides are primitives, so the recursion goes one level deep. true equals "1", since both are
// 1 as numbers.
bool Avm1::AbstractEquals(const Value& a, const Value& b) {
    using T = Value::Type;
    if (a.type == b.type)
        return StrictEquals(a, b);
    const bool aNil = a.type == T::Undefined || a.type == T::Null;
    const bool bNil = b.type == T::Undefined || b.type == T::Null;
    if (aNil || bNil)
        return aNil && bNil;
    if (a.type == T::Object || b.type == T::Object)
        return AbstractEquals(ToPrimitive(a), ToPrimitive(b));
    return ToNumber(a) == ToNumber(b);
}

// ---------------------------------------------------------------- XML

std::string Avm1::ValueToXml(const Value& v, int depth) {
    switch (v.type) {
    case Value::Type::Undefined: return "<undefined/>";
    case Value::Type::Null: return "<null/>";
    case Value::Type::Boolean: return v.boolean ? "<true/>" : "<false/>";
    case Value::Type::Number: return "<number>" + ToString(v) + "</number>";
    case Value::Type::String: return "<string>" + Xml::Escape(v.Text()) + "</string>";
    case Value::Type::Object: {
        Object* o = v.object;
        // The depth limit also ends a structure that contains itself. Functions have no XML form
        // here and are written as null.
        if (depth >= kMaxXmlDepth || o->kind == kFunction || o->kind == kNative)
            return "<null/>";
        const bool array = o->kind == kArray;
        std::string out = array ? "<array>" : "<object>";
        for (const std::string& key : o->order) {
            // length is left out because XmlToValue gets it back by storing the elements.
            if (array && key == "length")
                continue;
            out += "<property id=\"" + Xml::Escape(key) + "\">" + ValueToXml(o->props[key], depth + 1) + "</property>";
            // Stops early but still closes the element. In an outgoing call the text is then over
            // the limit, and InvokeXml fails on it.
            if (out.size() > kMaxRequestBytes)
                break;
        }
        out += array ? "</array>" : "</object>";
        return out;
    }
    }
    return "<undefined/>";
}

// Counterpart of ValueToXml for replies and callback arguments. Unknown elements, and arrays or
// objects nested too deep, become undefined. Strings go through MakeString and members through
// SetMember, so data from the host is held to the same limits as the movie's own.
Value Avm1::XmlToValue(const XmlNode& node, int depth) {
    if (node.name == "string")
        return MakeString(node.text);
    if (node.name == "number")
        return Value::Number(ToNumber(Value::String(node.text)));
    if (node.name == "true")
        return Value::Bool(true);
    if (node.name == "false")
        return Value::Bool(false);
    if (node.name == "null")
        return Value::Null();
    if ((node.name == "array" || node.name == "object") && depth < kMaxXmlDepth) {
        Object* o = node.name == "array" ? NewArray({}) : NewObject(kPlain);
        for (const XmlNode& p : node.children) {
            if (p.name != "property" || p.children.empty())
                continue;
            // The first child of a property is its value and further ones are ignored. An id of
            // "3" on a new array also sets length to 4.
            SetMember(o, p.Attribute("id"), XmlToValue(p.children.front(), depth + 1));
        }
        return Value::Obj(o);
    }
    return {};
}

std::string Avm1::InvokeXml(const std::string& name, const std::vector<Value>& args) {
    std::string out = "<invoke name=\"" + Xml::Escape(name) + "\" returntype=\"xml\">";
    if (!args.empty()) {
        out += "<arguments>";
        for (const Value& a : args) {
            out += ValueToXml(a);
            // Checked after each argument, so an oversized call stops before the remaining ones
            // are written.
            if (out.size() > kMaxRequestBytes)
                Fail("text", "SWF player: the movie made an external call of more than 1 MB; its actions were cut off");
        }
        out += "</arguments>";
    }
    out += "</invoke>";
    return out;
}

// ---------------------------------------------------------------- variables

Value Avm1::ResolvePath(Context* ctx, const std::string& path) {
    // Splits at '.', '/' and ':' alike and drops empty parts: "/menu:title" reads title of menu,
    // beginning at _root because of the leading slash. Without a context, as from GetVariable,
    // "this" and the first name are taken from _root.
    std::vector<std::string> parts;
    std::string part;
    bool fromRoot = !path.empty() && path[0] == '/';
    for (char c : path) {
        if (c == '.' || c == '/' || c == ':') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    if (parts.empty())
        return fromRoot ? Value::Obj(_root) : Value();
    Value v;
    size_t i = 0;
    if (fromRoot) {
        v = Value::Obj(_root);
    } else {
        // The first part contains no separator, so Resolve answers it directly and does not come
        // back here.
        const std::string& first = parts[0];
        if (first == "_root" || first == "_level0")
            v = Value::Obj(_root);
        else if (first == "_global")
            v = Value::Obj(_global);
        else if (first == "this")
            v = ctx ? ctx->thisValue : Value::Obj(_root);
        else if (ctx)
            v = Resolve(*ctx, first);
        else
            v = GetMember(Value::Obj(_root), first);
        i = 1;
    }
    // A missing step gives undefined, and a member of undefined is undefined again, so the walk
    // needs no check of its own.
    for (; i < parts.size(); ++i)
        v = GetMember(v, parts[i]);
    return v;
}

// Looks from the inside outward: reserved names, the scope chain from the current activation, then
// _root, then _global. A local can therefore hide a member of _root, but not "this" or "_root"
// itself.
Value Avm1::Resolve(Context& ctx, const std::string& name) {
    if (name.find_first_of("./:") != std::string::npos)
        return ResolvePath(&ctx, name);
    if (name == "this")
        return ctx.thisValue;
    if (name == "_root" || name == "_level0")
        return Value::Obj(_root);
    if (name == "_global")
        return Value::Obj(_global);
    for (Object* s = ctx.scope; s; s = s->scopeParent)
        if (const Value* v = s->Find(name))
            return *v;
    if (const Value* v = _root->Find(name))
        return *v;
    // Find sees stored members only; the frame counters are computed in GetMember and have to be
    // asked for separately.
    if (_root->kind == kClip && (name == "_currentframe" || name == "_totalframes"))
        return GetMember(Value::Obj(_root), name);
    if (const Value* v = _global->Find(name))
        return *v;
    return {};
}

// A path is cut at its last separator: for "a.b.c" the parent a.b is resolved and c is set on it,
// and the write is dropped when the parent is not an object. A plain name updates the nearest
// scope that already has it and is otherwise created on _root, not as a local.
void Avm1::Assign(Context& ctx, const std::string& name, const Value& value) {
    const size_t cut = name.find_last_of("./:");
    if (cut != std::string::npos) {
        Value parent = cut == 0 ? Value::Obj(_root) : ResolvePath(&ctx, name.substr(0, cut));
        if (parent.type == Value::Type::Object)
            SetMember(parent.object, name.substr(cut + 1), value);
        return;
    }
    for (Object* s = ctx.scope; s; s = s->scopeParent)
        if (s->Find(name)) {
            SetMember(s, name, value);
            return;
        }
    SetMember(_root, name, value);
}

Value Avm1::GetVariable(const std::string& path) { return ResolvePath(nullptr, path); }

// Has its own catch because no run need be active around it, while SetMember can still hit the
// property limit. A path such as "/score" has its cut at 0 and goes straight to _root.
void Avm1::SetVariable(const std::string& path, const Value& value) {
    try {
        const size_t cut = path.find_last_of("./:");
        if (cut == std::string::npos) {
            SetMember(_root, path, value);
            return;
        }
        Value parent = cut == 0 ? Value::Obj(_root) : ResolvePath(nullptr, path.substr(0, cut));
        if (parent.type == Value::Type::Object)
            SetMember(parent.object, path.substr(cut + 1), value);
    } catch (const Abort& a) {
        if (_reported.insert(a.kind).second)
            _host.Log(a.line);
    }
}

// ---------------------------------------------------------------- running

void Avm1::Fail(const std::string& kind, const std::string& line) { throw Abort{kind, line}; }

// Counting every action is what ends an endless loop in the movie. The outermost run resets the
// counter, so a callback made during a run draws on the same allowance.
void Avm1::Step() {
    if (++_actions > kMaxActionsPerRun)
        Fail("actions", "SWF player: the movie ran more than 100000 actions in one frame; they were cut off");
}

void Avm1::Push(Context& ctx, Value v) {
    (void)ctx;
    if (_stack.size() >= kMaxStack)
        Fail("stack", "SWF player: the movie's stack grew past 10000 values; its actions were cut off");
    _stack.push_back(std::move(v));
}

// A frame cannot reach below its stackBase: popping from an empty frame gives undefined instead of
// taking a value that belongs to the caller.
Value Avm1::Pop(Context& ctx) {
    if (_stack.size() <= ctx.stackBase)
        return {};
    Value v = std::move(_stack.back());
    _stack.pop_back();
    return v;
}

// Only stores the block; nothing executes before RunQueue. Once the actions are switched off, new
// blocks are dropped.
void Avm1::Queue(const ActionBlock& block) {
    if (_enabled && block && !block->empty())
        _queue.push_back(block);
}

// Runs the waiting blocks under one common allowance of actions and text. A block queued while
// another executes is picked up by the same loop.
void Avm1::RunQueue() {
    if (!_enabled) {
        _queue.clear();
        return;
    }
    // Nested (a host call made while actions run): the outer run drains the queue.
    if (_running > 0)
        return;
    ++_running;
    _actions = 0;
    _runStringBytes = 0;
    try {
        while (!_queue.empty()) {
            // Taken off the queue before it executes, because its actions may queue further
            // blocks.
            ActionBlock block = _queue.front();
            _queue.pop_front();
            Context ctx;
            ctx.code = block;
            ctx.thisValue = Value::Obj(_root);
            ctx.registers = &_globalRegisters;
            ctx.pool = std::make_shared<std::vector<std::string>>();
            ctx.stackBase = _stack.size();
            Execute(ctx, 0, block->size(), nullptr);
            // Values a block leaves behind are discarded, so they do not build up towards the
            // stack limit.
            if (_stack.size() > ctx.stackBase)
                _stack.resize(ctx.stackBase);
        }
    } catch (const Abort& a) {
        // The failure may come from deep inside nested calls, so their frames are dropped as a
        // whole, together with the blocks still waiting. _reported keeps a movie that fails in
        // every frame from filling the log.
        _queue.clear();
        _stack.clear();
        if (_reported.insert(a.kind).second)
            _host.Log(a.line);
    }
    // Must come before EndRun, which does not collect while the counter is above 0.
    --_running;
    EndRun();
}

// Returns false when no callback has this name or the actions are switched off. A callback that
// breaks a limit still returns true, with the result left at undefined.
bool Avm1::CallCallback(const std::string& name, const std::vector<XmlNode>& args, std::string& resultXml) {
    resultXml = "<undefined/>";
    if (!_enabled)
        return false;
    auto it = _callbacks.find(name);
    if (it == _callbacks.end())
        return false;
    // When the host calls back during a run, for example while it answers an external call, that
    // run keeps its counters and its values on the stack. Only the outermost call may reset or
    // empty them.
    const bool outer = _running == 0;
    if (outer) {
        _actions = 0;
        _runStringBytes = 0;
    }
    ++_running;
    // Copied, because the function may register another callback under the same name and so
    // overwrite the entry.
    const Value thisValue = it->second.first;
    const Value function = it->second.second;
    try {
        std::vector<Value> values;
        for (const XmlNode& a : args)
            values.push_back(XmlToValue(a));
        resultXml = ValueToXml(Call(function, thisValue, values, 0));
    } catch (const Abort& a) {
        _queue.clear();
        if (outer)
            _stack.clear();
        if (_reported.insert(a.kind).second)
            _host.Log(a.line);
    }
    --_running;
    // Executes what the callback has queued; inside another run it returns at once and leaves that
    // to the outer loop. The result is already text by now, so the collection at the end cannot
    // take it away.
    RunQueue();
    return true;
}

// Objects held in C++ locals, such as contexts, own registers and arguments, are not among the
// roots of Collect, so collecting during a run would free objects still in use. Runs that allocate
// little skip the work until the sum passes 1000.
void Avm1::EndRun() {
    if (_running > 0)
        return;
    if (_allocatedSinceCollect > 1000)
        Collect();
}

// Mark and sweep. The roots are _global, _root, the callbacks, the global registers and the stack;
// what they do not reach through members or scopes is freed, cycles included. A new place that
// keeps a Value between runs must be added to the roots. The work list replaces recursion, so a
// long chain of objects cannot exhaust the native stack.
void Avm1::Collect() {
    _allocatedSinceCollect = 0;
    for (auto& o : _objects)
        o->marked = false;
    std::vector<Object*> work = {_global, _root};
    auto addValue = [&work](const Value& v) {
        if (v.type == Value::Type::Object && v.object && !v.object->marked)
            work.push_back(v.object);
    };
    for (const auto& [name, cb] : _callbacks) {
        addValue(cb.first);
        addValue(cb.second);
    }
    for (const Value& v : _globalRegisters)
        addValue(v);
    for (const Value& v : _stack)
        addValue(v);
    // Values can share one text, so its bytes are counted once, by address. Names are counted for
    // each object that has them.
    std::unordered_set<const std::string*> texts;
    size_t bytes = 0;
    while (!work.empty()) {
        Object* o = work.back();
        work.pop_back();
        if (o->marked)
            continue;
        o->marked = true;
        if (o->scopeParent && !o->scopeParent->marked)
            work.push_back(o->scopeParent);
        for (const auto& [key, v] : o->props) {
            addValue(v);
            bytes += key.size();
            if (v.type == Value::Type::String && v.text && texts.insert(v.text.get()).second)
                bytes += v.text->size();
        }
    }
    _objects.erase(std::remove_if(_objects.begin(), _objects.end(),
                                  [](const std::unique_ptr<Object>& o) { return !o->marked; }),
                   _objects.end());
    // What is left now is still reachable, so another collection would not help. The holders of
    // values are emptied before the objects go, so that they do not point to freed ones; _root and
    // _global stay because this class keeps using them. With _enabled false, Queue, RunQueue and
    // CallCallback refuse further work.
    if (_objects.size() > kMaxLiveObjects || bytes > kMaxLiveBytes) {
        _enabled = false;
        _queue.clear();
        _callbacks.clear();
        _root->props.clear();
        _root->order.clear();
        _global->props.clear();
        _global->order.clear();
        _globalRegisters.assign(4, Value());
        _stack.clear();
        _objects.erase(std::remove_if(_objects.begin(), _objects.end(),
                                      [this](const std::unique_ptr<Object>& o) {
                                          return o.get() != _root && o.get() != _global;
                                      }),
                       _objects.end());
        _host.Log("SWF player: the movie keeps too many objects or too much text alive; its actions were switched off");
    }
}

// Something that cannot be called gives undefined, so a missing method does not end the run. A
// function gets a fresh activation whose parent is the scope it was defined in, not the caller's;
// this is how an inner function sees the variables around it.
Value Avm1::Call(const Value& function, const Value& thisValue, const std::vector<Value>& args, int depth) {
    if (function.type != Value::Type::Object || !function.object)
        return {};
    Object* f = function.object;
    if (f->kind == kNative)
        return CallNative(f->native, thisValue, args);
    if (f->kind != kFunction || !f->def)
        return {};
    // Each level of movie calls also nests Execute and Call in C++, so this limit guards the
    // native stack too.
    if (depth + 1 > kMaxCallDepth)
        Fail("calls", "SWF player: the movie's calls nested deeper than 256; its actions were cut off");
    const FunctionDef& def = *f->def;
    Object* activation = NewObject(kActivation);
    activation->scopeParent = f->scopeParent;
    Context ctx;
    ctx.code = def.code;
    ctx.scope = activation;
    // A call made without an object sees _root as this.
    ctx.thisValue = thisValue.type == Value::Type::Undefined ? Value::Obj(_root) : thisValue;
    ctx.pool = def.pool;
    ctx.depth = depth + 1;
    if (def.v2) {
        ctx.ownRegisters.resize(std::max<size_t>(def.registerCount, 1));
        ctx.registers = &ctx.ownRegisters;
        // Preloaded values fill the registers from 1 upward in the fixed order below, and only
        // those whose flag is set take a number. With flags 0x0005, this goes to register 1 and
        // the arguments array to register 2.
        size_t reg = 1;
        auto preload = [&](const Value& v) {
            if (reg < ctx.ownRegisters.size())
                ctx.ownRegisters[reg] = v;
            ++reg;
        };
        if (def.flags & kPreloadThis)
            preload(ctx.thisValue);
        if (def.flags & kPreloadArguments)
            preload(Value::Obj(NewArray(args)));
        // No value is supplied for super, nor for the parent below, yet each must use up its
        // register, or the values after it would land one too low.
        if (def.flags & kPreloadSuper)
            preload(Value());
        if (def.flags & kPreloadRoot)
            preload(Value::Obj(_root));
        if (def.flags & kPreloadParent)
            preload(Value());
        if (def.flags & kPreloadGlobal)
            preload(Value::Obj(_global));
        if (!(def.flags & (kPreloadArguments | kSuppressArguments)))
            SetMember(activation, "arguments", Value::Obj(NewArray(args)));
        (void)kSuppressThis;
        // Parameters come after the preloads, so one that names the same register wins. With
        // register 0, or one beyond the count, the value becomes a local of the activation.
        // Parameters without an argument are undefined.
        for (size_t i = 0; i < def.params.size(); ++i) {
            Value a = i < args.size() ? args[i] : Value();
            const uint8_t r = def.paramRegisters[i];
            if (r != 0 && r < ctx.ownRegisters.size())
                ctx.ownRegisters[r] = a;
            else
                SetMember(activation, def.params[i], a);
        }
    } else {
        // Functions of the older form share these registers with the queued blocks, so what they
        // store there outlasts the call.
        ctx.registers = &_globalRegisters;
        SetMember(activation, "arguments", Value::Obj(NewArray(args)));
        for (size_t i = 0; i < def.params.size(); ++i)
            SetMember(activation, def.params[i], i < args.size() ? args[i] : Value());
    }
    ctx.stackBase = _stack.size();
    Value returned;
    Execute(ctx, def.start, def.end, &returned);
    // Drops what the body left on the stack, so the caller finds its own values on top again.
    if (_stack.size() > ctx.stackBase)
        _stack.resize(ctx.stackBase);
    return returned;
}

Value Avm1::CallNative(int native, const Value& thisValue, const std::vector<Value>& args) {
    (void)thisValue;
    // Text that is not a number is taken as a label. Numbers count from 1 in the movie and from 0
    // in the host, so gotoAndStop(5) asks the host for frame 4.
    auto frameArg = [this, &args](bool play) {
        if (args.empty())
            return;
        const Value& a = args[0];
        if (a.type == Value::Type::String && std::isnan(ToNumber(a)))
            _host.GotoLabel(a.Text());
        else
            _host.GotoFrame(static_cast<int>(std::clamp(ToNumber(a), 1.0, 65536.0)) - 1);
        if (play)
            _host.Play();
        else
            _host.Stop();
    };
    switch (native) {
    case kExternalCall: {
        if (args.empty())
            return {};
        // The first argument names the host's function; the others are passed on to it.
        std::vector<Value> rest(args.begin() + 1, args.end());
        const std::string reply = _host.ExternalCall(InvokeXml(ToString(args[0]), rest));
        XmlNode node;
        // An empty reply, or one that is not XML, reaches the movie as undefined.
        if (reply.empty() || !Xml::Parse(reply, node))
            return {};
        return XmlToValue(node);
    }
    case kExternalAddCallback: {
        // Expects a name, the object to use as this, and the function. Registering a name again
        // replaces the earlier entry. Collect treats the entry as a root, so the function stays
        // alive without another reference.
        if (args.size() < 3)
            return Value::Bool(false);
        _callbacks[ToString(args[0])] = {args[1], args[2]};
        return Value::Bool(true);
    }
    case kClipPlay: _host.Play(); return {};
    case kClipStop: _host.Stop(); return {};
    case kClipNextFrame: _host.NextFrame(); return {};
    case kClipPrevFrame: _host.PrevFrame(); return {};
    case kClipGotoAndStop: frameArg(false); return {};
    case kClipGotoAndPlay: frameArg(true); return {};
    default: return {};
    }
}

namespace {

bool StartsNoCase(const std::string& s, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (s.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

} // namespace

// Executes the actions between two offsets. An action is one byte; from 0x80 up, a 16-bit
// little-endian length and that many bytes of data follow. The right-hand operand lies on top of
// the stack and is popped first. returned is null for a queued block, where a return action just
// ends the block.
void Avm1::Execute(Context& ctx, size_t start, size_t end, Value* returned) {
    const std::vector<uint8_t>& code = *ctx.code;
    end = std::min(end, code.size());
    size_t pos = start;
    // Fail throws, so the checks that call this need no return of their own.
    auto malformed = [this]() {
        Fail("malformed", "SWF player: an action of the movie is malformed; its actions were cut off");
    };
    // Turns a count popped from the stack into a loop bound. NaN and negative numbers give 0, and
    // the values left in this frame are the upper bound: a count of 1000 with 3 values left gives
    // 3, so a false count cannot cause a huge loop.
    auto count = [this, &ctx](const Value& v) {
        const double n = ToNumber(v);
        const size_t available = _stack.size() - std::min(_stack.size(), ctx.stackBase);
        if (!(n > 0))
            return size_t(0);
        return static_cast<size_t>(std::min<double>(n, static_cast<double>(available)));
    };
    while (pos < end) {
        Step();
        const uint8_t op = code[pos++];
        if (op == 0x00)
            return;
        size_t length = 0;
        if (op >= 0x80) {
            if (end - pos < 2)
                malformed();
            length = code[pos] | code[pos + 1] << 8;
            pos += 2;
            if (length > end - pos)
                malformed();
        }
        Reader r(code.data() + pos, length);
        // Where the following action begins, however much of its data a case reads.
        const size_t next = pos + length;
        switch (op) {
        case 0x04: _host.NextFrame(); break;
        case 0x05: _host.PrevFrame(); break;
        case 0x06: _host.Play(); break;
        case 0x07: _host.Stop(); break;
        case 0x0A: case 0x0B: case 0x0C: case 0x0D: { // add, subtract, multiply, divide
            // With 7 and then 2 pushed, a is 2 and b is 7, so subtract gives 5 and divide 3.5.
            // Dividing by zero gives an infinity or NaN and does not end the run.
            const double a = ToNumber(Pop(ctx)), b = ToNumber(Pop(ctx));
            Push(ctx, Value::Number(op == 0x0A ? b + a : op == 0x0B ? b - a : op == 0x0C ? b * a : b / a));
            break;
        }
        case 0x12: Push(ctx, Value::Bool(!ToBoolean(Pop(ctx)))); break;
        case 0x17: Pop(ctx); break;
        case 0x1C: {
            Value name = Pop(ctx);
            Push(ctx, Resolve(ctx, ToString(name)));
            break;
        }
        case 0x1D: {
            Value value = Pop(ctx);
            Value name = Pop(ctx);
            Assign(ctx, ToString(name), value);
            break;
        }
        case 0x26: Pop(ctx); break; // trace: nothing is shown
        case 0x3C: { // define local
            Value value = Pop(ctx);
            Value name = Pop(ctx);
            // Unlike Assign, this writes to the innermost scope even when an outer one already has
            // the name.
            SetMember(ctx.scope ? ctx.scope : _root, ToString(name), value);
            break;
        }
        case 0x41: { // declare local
            Value name = Pop(ctx);
            Object* target = ctx.scope ? ctx.scope : _root;
            // Declaring a name again must not wipe the value it has.
            if (!target->Find(ToString(name)))
                SetMember(target, ToString(name), Value());
            break;
        }
        case 0x3D: { // call function
            // From the top the stack holds the name, the count and then the arguments, the first
            // one uppermost, so popping yields them in order.
            const std::string name = ToString(Pop(ctx));
            const size_t n = count(Pop(ctx));
            std::vector<Value> args;
            for (size_t i = 0; i < n; ++i)
                args.push_back(Pop(ctx));
            Value f = Resolve(ctx, name);
            Push(ctx, Call(f, Value::Obj(_root), args, ctx.depth));
            break;
        }
        case 0x3E: { // return
            Value v = Pop(ctx);
            if (returned)
                *returned = v;
            return;
        }
        case 0x42: { // init array
            // The uppermost value becomes element 0.
            const size_t n = count(Pop(ctx));
            std::vector<Value> elements;
            for (size_t i = 0; i < n; ++i)
                elements.push_back(Pop(ctx));
            Push(ctx, Value::Obj(NewArray(elements)));
            break;
        }
        case 0x43: { // init object
            const size_t n = count(Pop(ctx));
            Object* o = NewObject(kPlain);
            for (size_t i = 0; i < n; ++i) {
                Value value = Pop(ctx);
                Value name = Pop(ctx);
                SetMember(o, ToString(name), value);
            }
            Push(ctx, Value::Obj(o));
            break;
        }
        case 0x47: { // add (strings or numbers)
            Value a = ToPrimitive(Pop(ctx));
            Value b = ToPrimitive(Pop(ctx));
            // One text is enough to join: "1" and 2 give "12", while true and 2 give 3.
            if (a.type == Value::Type::String || b.type == Value::Type::String) {
                std::string sb = ToString(b), sa = ToString(a);
                // Checked first so that the two are not joined at all when the result would be too
                // long. MakeString is called with one byte too many only to raise its failure.
                if (sb.size() + sa.size() > kMaxStringLength)
                    MakeString(std::string(kMaxStringLength + 1, ' '));
                Push(ctx, MakeString(sb + sa));
            } else {
                Push(ctx, Value::Number(ToNumber(b) + ToNumber(a)));
            }
            break;
        }
        case 0x48: { // less
            Value a = ToPrimitive(Pop(ctx));
            Value b = ToPrimitive(Pop(ctx));
            // Two texts compare byte by byte, so "10" is less than "9". Otherwise both become
            // numbers, and a NaN gives undefined rather than false.
            if (a.type == Value::Type::String && b.type == Value::Type::String) {
                Push(ctx, Value::Bool(b.Text() < a.Text()));
            } else {
                const double x = ToNumber(b), y = ToNumber(a);
                Push(ctx, std::isnan(x) || std::isnan(y) ? Value() : Value::Bool(x < y));
            }
            break;
        }
        case 0x49: {
            Value a = Pop(ctx);
            Value b = Pop(ctx);
            Push(ctx, Value::Bool(AbstractEquals(b, a)));
            break;
        }
        case 0x4C: { // duplicate
            Value v = Pop(ctx);
            Push(ctx, v);
            Push(ctx, v);
            break;
        }
        case 0x4D: { // swap
            Value a = Pop(ctx);
            Value b = Pop(ctx);
            Push(ctx, a);
            Push(ctx, b);
            break;
        }
        case 0x4E: {
            const std::string name = ToString(Pop(ctx));
            Value target = Pop(ctx);
            Push(ctx, GetMember(target, name));
            break;
        }
        case 0x4F: {
            Value value = Pop(ctx);
            const std::string name = ToString(Pop(ctx));
            Value target = Pop(ctx);
            // A write to something that is not an object is dropped without ending the run.
            if (target.type == Value::Type::Object)
                SetMember(target.object, name, value);
            break;
        }
        case 0x50: Push(ctx, Value::Number(ToNumber(Pop(ctx)) + 1)); break;
        case 0x51: Push(ctx, Value::Number(ToNumber(Pop(ctx)) - 1)); break;
        case 0x52: { // call method
            Value method = Pop(ctx);
            Value target = Pop(ctx);
            const size_t n = count(Pop(ctx));
            std::vector<Value> args;
            for (size_t i = 0; i < n; ++i)
                args.push_back(Pop(ctx));
            // Without a method name the target itself is the function, and Call then puts _root in
            // place of this.
            const bool none = method.type == Value::Type::Undefined ||
                              (method.type == Value::Type::String && method.Text().empty());
            Value f = none ? target : GetMember(target, ToString(method));
            Push(ctx, Call(f, none ? Value() : target, args, ctx.depth));
            break;
        }
        case 0x66: {
            Value a = Pop(ctx);
            Value b = Pop(ctx);
            Push(ctx, Value::Bool(StrictEquals(b, a)));
            break;
        }
        // This operand already counts from 0, so it takes no - 1 as the frame numbers on the stack
        // do.
        case 0x81: _host.GotoFrame(r.U16()); break;
        case 0x83: { // get URL: only FSCommands reach the host, nothing is opened
            std::string url = r.String();
            std::string target = r.String();
            // The prefix has 10 characters, so "FSCommand:quit" reaches the host as "quit".
            if (StartsNoCase(url, "FSCommand:"))
                _host.FSCommand(url.substr(10), target);
            break;
        }
        case 0x87: { // store register
            const uint8_t index = r.U8();
            // The value is copied and stays on the stack for the next action. An index beyond the
            // registers is ignored.
            Value top = _stack.size() > ctx.stackBase ? _stack.back() : Value();
            if (index < ctx.registers->size())
                (*ctx.registers)[index] = top;
            break;
        }
        case 0x88: {
            // A new list each time rather than a change of the old one, because functions defined
            // earlier still share theirs.
            auto pool = std::make_shared<std::vector<std::string>>();
            const uint16_t n = r.U16();
            for (uint16_t i = 0; i < n && !r.Failed(); ++i)
                pool->push_back(r.String());
            if (r.Failed())
                malformed();
            ctx.pool = pool;
            break;
        }
        case 0x8C: _host.GotoLabel(r.String()); break;
        case 0x8E:
        case 0x9B: { // define function (2)
            auto def = std::make_shared<FunctionDef>();
            const std::string name = r.String();
            const uint16_t params = r.U16();
            def->v2 = op == 0x8E;
            if (def->v2) {
                def->registerCount = r.U8();
                def->flags = r.U16();
            }
            for (uint16_t i = 0; i < params && !r.Failed(); ++i) {
                def->paramRegisters.push_back(def->v2 ? r.U8() : 0);
                def->params.push_back(r.String());
            }
            const uint16_t size = r.U16();
            // The body has to fit in the rest of the current range, so an inner function cannot
            // extend past the one around it.
            if (r.Failed() || size > end - next)
                malformed();
            def->code = ctx.code;
            def->start = next;
            def->end = next + size;
            def->pool = ctx.pool;
            Object* f = NewObject(kFunction);
            f->def = def;
            // Keeps the locals around the definition reachable for Collect, so they outlive the
            // call that made them.
            f->scopeParent = ctx.scope;
            // A function without a name goes on the stack as a value; a named one becomes a member
            // of the current scope.
            if (name.empty())
                Push(ctx, Value::Obj(f));
            else
                SetMember(ctx.scope ? ctx.scope : _root, name, Value::Obj(f));
            // Steps over the body, which runs only through Call.
            pos = next + size;
            continue;
        }
        case 0x96: { // push
            // One action can push several values, each with a type byte in front. The size of an
            // unknown type cannot be told, so nothing after it could be read and the run ends.
            while (r.Remaining() > 0) {
                const uint8_t type = r.U8();
                switch (type) {
                case 0: Push(ctx, MakeString(r.String())); break;
                case 1: Push(ctx, Value::Number(r.F32())); break;
                case 2: Push(ctx, Value::Null()); break;
                case 3: Push(ctx, Value()); break;
                case 4: {
                    const uint8_t index = r.U8();
                    Push(ctx, index < ctx.registers->size() ? (*ctx.registers)[index] : Value());
                    break;
                }
                case 5: Push(ctx, Value::Bool(r.U8() != 0)); break;
                case 6: Push(ctx, Value::Number(r.ActionDouble())); break;
                case 7: Push(ctx, Value::Number(r.S32())); break;
                case 8:
                case 9: {
                    const size_t index = type == 8 ? r.U8() : r.U16();
                    // The index has 8 bits for type 8 and 16 bits for type 9. MakeString counts a
                    // constant towards the run's text each time it is pushed.
                    Push(ctx, ctx.pool && index < ctx.pool->size() ? MakeString((*ctx.pool)[index]) : Value());
                    break;
                }
                default: malformed();
                }
                if (r.Failed())
                    malformed();
            }
            break;
        }
        case 0x99:
        case 0x9D: { // jump, if
            const int16_t offset = r.S16();
            if (r.Failed())
                malformed();
            if (op == 0x9D && !ToBoolean(Pop(ctx)))
                break;
            // The offset counts from the action after the jump: with next at 20, an offset of -12
            // continues at 8. In a function, start and end are those of its body, so a jump cannot
            // leave it for the code around it.
            const long target = static_cast<long>(next) + offset;
            // A jump out of the block ends it.
            if (target < static_cast<long>(start) || target > static_cast<long>(end))
                return;
            pos = static_cast<size_t>(target);
            continue;
        }
        case 0x9A: { // get URL 2
            r.U8();
            Value target = Pop(ctx);
            // The target was pushed last and so comes off before the address.
            Value url = Pop(ctx);
            const std::string u = ToString(url);
            if (StartsNoCase(u, "FSCommand:"))
                _host.FSCommand(u.substr(10), ToString(target));
            break;
        }
        case 0x9F: { // go to frame 2
            const uint8_t flags = r.U8();
            // The bias is present only when its flag bit is set; it shifts frame numbers but not
            // labels.
            const int bias = (flags & 0x02) ? r.U16() : 0;
            Value frame = Pop(ctx);
            if (r.Failed())
                malformed();
            bool found = true;
            if (frame.type == Value::Type::String && std::isnan(ToNumber(frame))) {
                // The frame may come with a path in front, of which only the part after the last
                // colon is used. "/:12" means frame 12, which the host gets as 11 plus the bias.
                std::string label = frame.Text();
                const size_t colon = label.find_last_of(':');
                if (colon != std::string::npos)
                    label = label.substr(colon + 1);
                if (std::isnan(ToNumber(Value::String(label))))
                    found = _host.GotoLabel(label);
                else
                    _host.GotoFrame(static_cast<int>(std::clamp(ToNumber(Value::String(label)), 1.0, 65536.0)) - 1 + bias);
            } else {
                const double n = ToNumber(frame);
                if (std::isnan(n))
                    found = false;
                else
                    _host.GotoFrame(static_cast<int>(std::clamp(n, 1.0, 65536.0)) - 1 + bias);
            }
            // When no frame was found, the movie keeps playing or stays stopped as before.
            if (found) {
                if (flags & 0x01)
                    _host.Play();
                else
                    _host.Stop();
            }
            break;
        }
        default:
            break; // outside the subset: skipped
        }
        pos = next;
    }
}

} // namespace swf
