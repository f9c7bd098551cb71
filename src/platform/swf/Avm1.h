#pragma once
// The action interpreter (AVM1) of the subset: values, objects, the scope chain, functions,
// ExternalInterface, and the caps that keep any movie from hanging or exhausting the game.
//
// Caps: a run (the actions of one frame, or one call from the host) executes at most
// kMaxActionsPerRun actions and makes at most kMaxRunStringBytes of new text; the stack holds
// kMaxStack values, calls nest kMaxCallDepth deep, a text is at most kMaxStringLength bytes.
// Going past a cap ends the run (the rest of the queue is dropped) with one log line per kind.
// Between runs unreachable objects are collected; a movie whose live objects or texts still
// exceed kMaxLiveObjects / kMaxLiveBytes has its actions switched off for good.
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/swf/SwfMovie.h"

namespace swf {

class Object;
struct XmlNode;

struct Value {
    enum class Type : uint8_t { Undefined, Null, Boolean, Number, String, Object };
    Type type = Type::Undefined;
    bool boolean = false;
    double number = 0;
    std::shared_ptr<const std::string> text; // shared: copies of long texts cost nothing
    Object* object = nullptr;

    static Value Undefined() { return {}; }
    static Value Null() {
        Value v;
        v.type = Type::Null;
        return v;
    }
    static Value Bool(bool b) {
        Value v;
        v.type = Type::Boolean;
        v.boolean = b;
        return v;
    }
    static Value Number(double n) {
        Value v;
        v.type = Type::Number;
        v.number = n;
        return v;
    }
    static Value String(std::string s) {
        Value v;
        v.type = Type::String;
        v.text = std::make_shared<const std::string>(std::move(s));
        return v;
    }
    static Value Obj(Object* o) {
        if (!o)
            return Null();
        Value v;
        v.type = Type::Object;
        v.object = o;
        return v;
    }
    const std::string& Text() const;
};

// What the interpreter asks of the player.
class Avm1Host {
public:
    virtual ~Avm1Host() = default;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void NextFrame() = 0;
    virtual void PrevFrame() = 0;
    virtual void GotoFrame(int frame) = 0; // 0 = first; out of range is clamped
    virtual bool GotoLabel(const std::string& label) = 0;
    virtual int CurrentFrame() = 0;
    virtual int TotalFrames() = 0;
    // The host's XML answer ("" when it gave none).
    virtual std::string ExternalCall(const std::string& request) = 0;
    virtual void FSCommand(const std::string& command, const std::string& args) = 0;
    virtual void Log(const std::string& line) = 0;
};

class Avm1 {
public:
    static constexpr size_t kMaxActionsPerRun = 100000;
    static constexpr size_t kMaxStack = 10000;
    static constexpr int kMaxCallDepth = 256;
    static constexpr size_t kMaxStringLength = 64 * 1024;
    static constexpr size_t kMaxRunStringBytes = 16 * 1024 * 1024;
    static constexpr size_t kMaxLiveObjects = 100000;
    static constexpr size_t kMaxLiveBytes = 64 * 1024 * 1024;
    static constexpr size_t kMaxRequestBytes = 1024 * 1024;
    static constexpr int kMaxXmlDepth = 16;

    explicit Avm1(Avm1Host& host);
    ~Avm1();
    Avm1(const Avm1&) = delete;
    Avm1& operator=(const Avm1&) = delete;

    // Actions of a frame, run by the next RunQueue.
    void Queue(const ActionBlock& block);
    // Runs the queue (and what it queues in turn) within one run's caps.
    void RunQueue();
    // Calls a function the movie registered with ExternalInterface.addCallback with the
    // arguments' XML elements and gives its result as XML; false when the name is unknown or the
    // actions are off. Runs the queue afterwards.
    bool CallCallback(const std::string& name, const std::vector<XmlNode>& args, std::string& resultXml);
    bool ActionsEnabled() const { return _enabled; }

    // Variables by path ("name", "_root.name", "/:name"), for edit texts and Flash variables.
    Value GetVariable(const std::string& path);
    void SetVariable(const std::string& path, const Value& value);
    // Grows whenever a property of any object changes (edit texts redraw then).
    uint64_t ChangeCount() const { return _changes; }

    std::string ToString(const Value& v);
    double ToNumber(const Value& v);
    static bool ToBoolean(const Value& v);

    // The XML of ExternalInterface.
    std::string ValueToXml(const Value& v, int depth = 0);
    Value XmlToValue(const XmlNode& node, int depth = 0);
    std::string InvokeXml(const std::string& name, const std::vector<Value>& args);

    size_t LiveObjects() const { return _objects.size(); }

private:
    struct Context;
    struct Abort {
        std::string kind;
        std::string line;
    };

    Object* NewObject(int kind);
    Object* NewArray(const std::vector<Value>& elements);
    Object* NewNative(int native);
    void Execute(Context& ctx, size_t start, size_t end, Value* returned);
    Value Call(const Value& function, const Value& thisValue, const std::vector<Value>& args, int depth);
    Value CallNative(int native, const Value& thisValue, const std::vector<Value>& args);
    Value GetMember(const Value& target, const std::string& name);
    void SetMember(Object* target, const std::string& name, const Value& value);
    Value Resolve(Context& ctx, const std::string& name);
    void Assign(Context& ctx, const std::string& name, const Value& value);
    Value ResolvePath(Context* ctx, const std::string& path);
    Value ToPrimitive(const Value& v);
    bool AbstractEquals(const Value& a, const Value& b);
    static bool StrictEquals(const Value& a, const Value& b);
    Value MakeString(std::string s);
    void Push(Context& ctx, Value v);
    Value Pop(Context& ctx);
    void Step();
    void Fail(const std::string& kind, const std::string& line);
    void Collect();
    void EndRun();

    Avm1Host& _host;
    std::vector<std::unique_ptr<Object>> _objects;
    Object* _global = nullptr;
    Object* _root = nullptr;
    std::unordered_map<std::string, std::pair<Value, Value>> _callbacks; // name -> (this, function)
    std::deque<ActionBlock> _queue;
    std::vector<Value> _stack;
    std::vector<Value> _globalRegisters = std::vector<Value>(4);
    size_t _actions = 0;
    size_t _runStringBytes = 0;
    size_t _allocatedSinceCollect = 0;
    int _running = 0;
    bool _enabled = true;
    uint64_t _changes = 0;
    std::set<std::string> _reported; // cap kinds already logged
};

} // namespace swf
