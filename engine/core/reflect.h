#pragma once
// The type registry: what scene data may set on a component and which methods may be called by
// name (delayed calls, buttons bound in scene data, animation events, scenario scripts).
//
// A component type declares its fields and methods once, in the class:
//
//   class Door : public eng::Component {
//    public:
//     float speed = 2.0f;                       // the default is the member initialiser
//     eng::Ref<eng::GameObject> frame;
//     void Open();
//     static void reflect(eng::TypeBuilder<Door>& t) {
//       t.field("speed", &Door::speed).field("frame", &Door::frame).method("Open", &Door::Open);
//     }
//   };
//
// and registers it in its source file with GLOOM_COMPONENT(Door, eng::Component). Value types used in
// fields (structs, enums) describe themselves the same way: a struct with a static
// reflect(eng::StructBuilder<S>&), an enum with GLOOM_ENUM(E, "A", "B", ...).
//
// Method lookup starts at the object's most-derived registered type and walks up to its bases, and
// the call goes through a virtual function where the method is virtual, so the most-derived override
// always runs.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class Component;
class GameObject;
struct TypeInfo;

enum class FieldKind {
  Bool,
  Int,
  Float,
  String,
  Vec2,
  Vec3,
  Vec4,
  Quat,
  Color,
  Rect,
  Enum,
  ObjectRef,     // Ref<GameObject>
  ComponentRef,  // Ref<SomeComponent>
  List,          // std::vector<...>
  Struct,
};

struct FieldDesc;

// Describes a value type that fields may have.
struct TypeDesc {
  FieldKind kind = FieldKind::Int;
  std::string name;  // for messages: "int", "list<HintData>", "ref<Transform>"

  // Enum: names by value (values are 0..n-1) and access to the stored value.
  std::vector<std::string> enumNames;
  std::function<int(const void*)> getEnum;
  std::function<void(void*, int)> setEnum;

  // ObjectRef and ComponentRef: read the target, or point the ref at an object. setRef returns false
  // when the object is of the wrong kind (a GameObject for a component ref, or the wrong component).
  std::function<Object*(const void*)> getRef;
  std::function<bool(void*, Object*)> setRef;
  std::type_index refType = typeid(void);  // the component type a ComponentRef needs

  // List
  const TypeDesc* element = nullptr;
  std::function<size_t(const void*)> size;
  std::function<void(void*, size_t)> resize;
  std::function<void*(void*, size_t)> at;

  // Struct
  std::vector<FieldDesc> fields;
  const FieldDesc* findField(std::string_view n) const;
};

struct FieldDesc {
  std::string name;
  const TypeDesc* type = nullptr;
  // Given the owner (a Component* passed as void* for component fields, the struct itself for struct
  // fields), returns the address of the field.
  std::function<void*(void*)> access;
  // Set for a field whose owner caches what derives from it (a transform's world pose): whoever
  // writes the field through `access` calls this afterwards.
  std::function<void(void*)> changed;
};

// The argument of a method called by name: none, int, float, bool, string or an object reference.
using Value = std::variant<std::monostate, int, float, bool, std::string, Ref<Object>>;
std::string describe(const Value& v);

enum class ArgKind { None, Int, Float, Bool, String, Object };

// The identity of a member function pointer: its type and its bytes. Two keys are equal exactly when
// they were made from the same pointer to member.
struct MemberKey {
  std::type_index type = typeid(void);
  std::array<unsigned char, 2 * sizeof(void*)> bytes{};

  template <class M>
  static MemberKey of(M m) {
    static_assert(std::is_member_function_pointer_v<M> && sizeof(M) <= sizeof(bytes));
    MemberKey k;
    k.type = typeid(M);
    std::memcpy(k.bytes.data(), &m, sizeof(M));
    return k;
  }
  bool operator==(const MemberKey& o) const { return type == o.type && bytes == o.bytes; }
};
const char* toText(ArgKind k);

struct MethodDesc {
  std::string name;
  ArgKind arg = ArgKind::None;
  const TypeInfo* owner = nullptr;
  // Converts the argument; returns false (and calls nothing) when it does not fit.
  std::function<bool(Component&, const Value&)> invoke;
  // The member pointer it was registered from, so code can name the method by pointer (a renamed or
  // misspelt method then fails to compile) and still reach the registered name.
  MemberKey member;
};

// Which lifecycle hooks a type overrides, so the frame only visits components that do work in a pass.
enum HookBits : uint32_t {
  kHookFrame = 1u << 0,
  kHookLateFrame = 1u << 1,
  kHookPhysicsStep = 1u << 2,
  kHookFirstFrame = 1u << 3,
  kHookAll = 0xFFFFFFFFu,
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::type_index baseType = typeid(void);
  const TypeInfo* base = nullptr;  // resolved once every type has registered
  int executionOrder = 0;
  bool executionOrderSet = false;
  uint32_t hooks = kHookAll;
  std::vector<FieldDesc> fields;
  std::vector<MethodDesc> methods;
  std::function<std::unique_ptr<Component>()> create;
  // Copies a component (its fields and state); null when the type cannot be copied.
  std::function<std::unique_ptr<Component>(const Component&)> clone;

  const FieldDesc* findField(std::string_view n) const;
  const MethodDesc* findMethod(std::string_view n) const;
  // The method registered from this member pointer, here or in a base; null when none was.
  const MethodDesc* findMethod(const MemberKey& k) const;
  // Every field, bases first.
  std::vector<const FieldDesc*> allFields() const;
  bool isA(const TypeInfo* other) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& instance();
  const TypeInfo* find(std::string_view name);
  const TypeInfo* find(std::type_index t);
  // The registered type of a live component (its most-derived registered type).
  const TypeInfo* of(const Component& c);
  std::vector<const TypeInfo*> all();

  TypeInfo& add(std::string name, std::type_index type, std::type_index base);

 private:
  void resolve();
  std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  bool dirty_ = true;
};

// ---- value type descriptions -------------------------------------------------------------

template <class E>
struct EnumTraits {
  static constexpr bool defined = false;
  static const std::vector<std::string>& names() {
    static const std::vector<std::string> none;
    return none;
  }
};

template <class E>
std::string enumName(E e) {
  const auto& n = EnumTraits<E>::names();
  int i = static_cast<int>(e);
  if (i >= 0 && static_cast<size_t>(i) < n.size()) return n[i];
  return std::to_string(i);
}

template <class S>
class StructBuilder;

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};

template <class S>
concept ReflectedStruct = requires(StructBuilder<S>& b) { S::reflect(b); } && !std::is_base_of_v<Component, S>;

template <class T>
const TypeDesc* typeDescOf();

namespace detail {
TypeDesc* newDesc(FieldKind kind, std::string name);
const TypeDesc* primitive(FieldKind kind);
std::string demangle(const char* name);
}  // namespace detail

template <class S>
class StructBuilder {
 public:
  explicit StructBuilder(TypeDesc& d) : d_(d) {}
  template <class F>
  StructBuilder& field(std::string name, F S::*m) {
    FieldDesc f;
    f.name = std::move(name);
    f.type = typeDescOf<F>();
    f.access = [m](void* owner) -> void* { return &(static_cast<S*>(owner)->*m); };
    d_.fields.push_back(std::move(f));
    return *this;
  }

 private:
  TypeDesc& d_;
};

template <class T>
const TypeDesc* typeDescOf() {
  if constexpr (std::is_same_v<T, bool>) {
    return detail::primitive(FieldKind::Bool);
  } else if constexpr (std::is_enum_v<T>) {
    static const TypeDesc* d = [] {
      TypeDesc* nd = detail::newDesc(FieldKind::Enum, detail::demangle(typeid(T).name()));
      nd->enumNames = EnumTraits<T>::names();
      nd->getEnum = [](const void* p) { return static_cast<int>(*static_cast<const T*>(p)); };
      nd->setEnum = [](void* p, int v) { *static_cast<T*>(p) = static_cast<T>(v); };
      return nd;
    }();
    return d;
  } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, int32_t>) {
    return detail::primitive(FieldKind::Int);
  } else if constexpr (std::is_same_v<T, float>) {
    return detail::primitive(FieldKind::Float);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return detail::primitive(FieldKind::String);
  } else if constexpr (std::is_same_v<T, Vec2>) {
    return detail::primitive(FieldKind::Vec2);
  } else if constexpr (std::is_same_v<T, Vec3>) {
    return detail::primitive(FieldKind::Vec3);
  } else if constexpr (std::is_same_v<T, Vec4>) {
    return detail::primitive(FieldKind::Vec4);
  } else if constexpr (std::is_same_v<T, Quat>) {
    return detail::primitive(FieldKind::Quat);
  } else if constexpr (std::is_same_v<T, Color>) {
    return detail::primitive(FieldKind::Color);
  } else if constexpr (std::is_same_v<T, Rect>) {
    return detail::primitive(FieldKind::Rect);
  } else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    static const TypeDesc* d = [] {
      constexpr bool isObject = std::is_same_v<Target, GameObject>;
      TypeDesc* nd = detail::newDesc(isObject ? FieldKind::ObjectRef : FieldKind::ComponentRef,
                                     "ref<" + detail::demangle(typeid(Target).name()) + ">");
      nd->refType = typeid(Target);
      nd->getRef = [](const void* p) -> Object* { return static_cast<const T*>(p)->get(); };
      nd->setRef = [](void* p, Object* o) -> bool {
        if (!o) {
          static_cast<T*>(p)->reset();
          return true;
        }
        auto* t = dynamic_cast<Target*>(o);
        if (!t) return false;
        *static_cast<T*>(p) = T(t);
        return true;
      };
      return nd;
    }();
    return d;
  } else if constexpr (IsVector<T>::value) {
    using El = typename IsVector<T>::Element;
    static const TypeDesc* d = [] {
      const TypeDesc* el = typeDescOf<El>();
      TypeDesc* nd = detail::newDesc(FieldKind::List, "list<" + el->name + ">");
      nd->element = el;
      nd->size = [](const void* p) { return static_cast<const T*>(p)->size(); };
      nd->resize = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
      nd->at = [](void* p, size_t i) -> void* {
        if constexpr (std::is_same_v<El, bool>) {
          // std::vector<bool> has no addressable elements; bool lists are not supported.
          (void)p;
          (void)i;
          return nullptr;
        } else {
          return &(*static_cast<T*>(p))[i];
        }
      };
      return nd;
    }();
    static_assert(!std::is_same_v<El, bool>, "use std::vector<int> instead of std::vector<bool> in fields");
    return d;
  } else if constexpr (ReflectedStruct<T>) {
    static const TypeDesc* d = [] {
      TypeDesc* nd = detail::newDesc(FieldKind::Struct, detail::demangle(typeid(T).name()));
      StructBuilder<T> b(*nd);
      T::reflect(b);
      return nd;
    }();
    return d;
  } else {
    static_assert(sizeof(T) == 0, "this field type cannot be described for scene data");
    return nullptr;
  }
}

// ---- component type description ----------------------------------------------------------

template <class A>
constexpr ArgKind argKindOf() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
  else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
  else if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
  else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return ArgKind::String;
  else if constexpr (std::is_same_v<D, GameObject*> || std::is_same_v<D, Ref<GameObject>> ||
                     std::is_same_v<D, Ref<Object>>)
    return ArgKind::Object;
  else {
    static_assert(sizeof(A) == 0, "methods called by name take int, float, bool, string or an object");
    return ArgKind::None;
  }
}

namespace detail {
// Converts a Value to the parameter type; false when it does not fit.
bool convertArg(const Value& v, int& out);
bool convertArg(const Value& v, float& out);
bool convertArg(const Value& v, bool& out);
bool convertArg(const Value& v, std::string& out);
bool convertArg(const Value& v, GameObject*& out);
}  // namespace detail

template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class K, class F>
  TypeBuilder& field(std::string name, F K::*m) {
    static_assert(std::is_base_of_v<K, C>);
    FieldDesc f;
    f.name = std::move(name);
    f.type = typeDescOf<F>();
    f.access = [m](void* owner) -> void* {
      return &(static_cast<K*>(static_cast<C*>(static_cast<Component*>(owner)))->*m);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class R, class K>
  TypeBuilder& method(std::string name, R (K::*m)()) {
    static_assert(std::is_base_of_v<K, C>);
    MethodDesc d;
    d.name = std::move(name);
    d.arg = ArgKind::None;
    d.owner = &info_;
    d.member = MemberKey::of(m);
    d.invoke = [m](Component& c, const Value&) {
      (static_cast<K&>(static_cast<C&>(c)).*m)();
      return true;
    };
    info_.methods.push_back(std::move(d));
    return *this;
  }

  template <class R, class K, class A>
  TypeBuilder& method(std::string name, R (K::*m)(A)) {
    static_assert(std::is_base_of_v<K, C>);
    MethodDesc d;
    d.name = std::move(name);
    d.arg = argKindOf<A>();
    d.owner = &info_;
    d.member = MemberKey::of(m);
    d.invoke = [m](Component& c, const Value& v) {
      using D = std::decay_t<A>;
      if constexpr (std::is_same_v<D, std::string_view>) {
        std::string s;
        if (!detail::convertArg(v, s)) return false;
        (static_cast<K&>(static_cast<C&>(c)).*m)(s);
      } else if constexpr (std::is_same_v<D, Ref<GameObject>> || std::is_same_v<D, Ref<Object>>) {
        GameObject* g = nullptr;
        if (!detail::convertArg(v, g)) return false;
        (static_cast<K&>(static_cast<C&>(c)).*m)(D(g));
      } else {
        D a{};
        if (!detail::convertArg(v, a)) return false;
        (static_cast<K&>(static_cast<C&>(c)).*m)(a);
      }
      return true;
    };
    info_.methods.push_back(std::move(d));
    return *this;
  }

  // The last field added tells its owner when written (FieldDesc::changed).
  TypeBuilder& onChange(void (C::*fn)()) {
    if (!info_.fields.empty())
      info_.fields.back().changed = [fn](void* owner) { (static_cast<C*>(static_cast<Component*>(owner))->*fn)(); };
    return *this;
  }

  // Lower runs earlier: creation, activation, first-frame and per-frame calls of a batch run in this
  // order across types (ties keep creation order).
  TypeBuilder& executionOrder(int order) {
    info_.executionOrder = order;
    info_.executionOrderSet = true;
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class C>
concept HasReflect = requires(TypeBuilder<C>& b) { C::reflect(b); };

template <class C>
uint32_t hooksOf();  // defined in component.h, where the hooks are declared

template <class C, class Base>
struct TypeRegistrar {
  explicit TypeRegistrar(const char* name) {
    TypeInfo& info = TypeRegistry::instance().add(name, typeid(C), typeid(Base));
    info.hooks = hooksOf<C>();
    if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>) {
      info.create = [] { return std::unique_ptr<Component>(new C()); };
    }
    if constexpr (std::is_copy_constructible_v<C> && !std::is_abstract_v<C>) {
      info.clone = [](const Component& src) {
        return std::unique_ptr<Component>(new C(static_cast<const C&>(src)));
      };
    }
    // Only the type's own reflect() (a base's takes the base's builder); a base's fields are found
    // through the base.
    if constexpr (HasReflect<C>) {
      TypeBuilder<C> b(info);
      C::reflect(b);
    }
  }
};

}  // namespace eng

#define GLOOM_CONCAT_INNER(a, b) a##b
#define GLOOM_CONCAT(a, b) GLOOM_CONCAT_INNER(a, b)

// Registers a component type under its class name (write it at namespace scope in the .cpp).
#define GLOOM_COMPONENT(Type, Base) \
  static const ::eng::TypeRegistrar<Type, Base> GLOOM_CONCAT(gloomRegistrar_, __LINE__)(#Type)
// Registers under a different name than the class.
#define GLOOM_COMPONENT_NAMED(Type, Base, Name) \
  static const ::eng::TypeRegistrar<Type, Base> GLOOM_CONCAT(gloomRegistrar_, __LINE__)(Name)

// Names the values 0..n-1 of an enum, for scene data and the debug log (write it at global scope,
// after the enum).
#define GLOOM_ENUM(E, ...)                                               \
  template <>                                                            \
  struct eng::EnumTraits<E> {                                            \
    static constexpr bool defined = true;                                \
    static const std::vector<std::string>& names() {                     \
      static const std::vector<std::string> n{__VA_ARGS__};              \
      return n;                                                          \
    }                                                                    \
  }
