#pragma once
// A read-only JSON tree for the scene loader, parsed with nlohmann-json's event interface into one
// arena. A scene file of thousands of objects is read, walked and dropped far faster than as a
// general-purpose document: nothing is freed node by node.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng::json_tree {

struct Member;

struct Node {
  enum class Kind : uint8_t { Null, Bool, Int, Unsigned, Float, String, Array, Object };
  Kind kind = Kind::Null;
  uint32_t count = 0;  // elements, members or string bytes
  union {
    bool b;
    int64_t i;
    uint64_t u;
    double d;
    const char* s;
    const Node* elements;
    const Member* members;
  };
  Node() : i(0) {}

  bool is_null() const { return kind == Kind::Null; }
  bool is_boolean() const { return kind == Kind::Bool; }
  bool is_number_integer() const { return kind == Kind::Int || kind == Kind::Unsigned; }
  bool is_number_unsigned() const { return kind == Kind::Unsigned; }
  bool is_number() const { return kind == Kind::Int || kind == Kind::Unsigned || kind == Kind::Float; }
  bool is_string() const { return kind == Kind::String; }
  bool is_array() const { return kind == Kind::Array; }
  bool is_object() const { return kind == Kind::Object; }
  size_t size() const { return kind == Kind::Array || kind == Kind::Object ? count : 0; }

  std::string_view str() const { return kind == Kind::String ? std::string_view(s, count) : std::string_view(); }
  double number() const;
  const Node& operator[](size_t index) const { return elements[index]; }
  // The member's value, or null when there is none.
  const Node* find(std::string_view key) const;
  const Member* begin() const;
  const Member* end() const;
  // Members in file order (for `for (auto& [key, value] : node.items())`).
  const Node& items() const { return *this; }
  // Short JSON text of a scalar, for messages.
  std::string dump() const;
};

struct Member {
  std::string_view key;
  Node value;
};

class Document {
 public:
  // Parses `text`; on a syntax error returns false with the byte offset and the parser's message.
  bool parse(std::string_view text, size_t& errorByte, std::string& errorMessage);
  const Node& root() const { return root_; }

  // Arena allocation (used while parsing).
  void* allocate(size_t bytes);

 private:
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  size_t used_ = 0, capacity_ = 0;
  Node root_;
};

}  // namespace eng::json_tree
