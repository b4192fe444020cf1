/*
 * Parses JSON text into a tree of nodes whose strings, members and elements sit in blocks owned by
 * the Document, so the tree is good only while that lives. Document::parse feeds nlohmann's parser
 * events to a Builder, which stacks finished values and, when a container closes, copies its
 * children into a block and pushes one node in their place. The value left at the end becomes the
 * root.
 */
#include "engine/data/json_tree.h"

#include <cstring>
#include <nlohmann/json.hpp>

namespace eng::json_tree {

// The parser reports non-negative whole numbers as Unsigned and negative ones as Int. Other kinds
// give 0, and integers beyond 2^53 may be rounded.
double Node::number() const {
  switch (kind) {
    case Kind::Int: return static_cast<double>(i);
    case Kind::Unsigned: return static_cast<double>(u);
    case Kind::Float: return d;
    default: return 0;
  }
}

const Node* Node::find(std::string_view key) const {
  if (kind != Kind::Object) return nullptr;
  // The last of duplicate keys wins, as in most JSON readers.
  for (size_t k = count; k-- > 0;)
    if (members[k].key == key) return &members[k].value;
  return nullptr;
}

// Both ends are null for anything but an object, so a loop over another kind runs zero times.
const Member* Node::begin() const { return kind == Kind::Object ? members : nullptr; }
const Member* Node::end() const { return kind == Kind::Object ? members + count : nullptr; }

std::string Node::dump() const {
  switch (kind) {
    case Kind::Null: return "null";
    case Kind::Bool: return b ? "true" : "false";
    case Kind::Int: return std::to_string(i);
    case Kind::Unsigned: return std::to_string(u);
    // Prints 0.1 as 0.1, where std::to_string would give 0.100000.
    case Kind::Float: return nlohmann::json(d).dump();
    // Adds quotes and escapes; the replace handler swaps invalid UTF-8 for U+FFFD instead of
    // throwing.
    case Kind::String: return nlohmann::json(std::string(str())).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    case Kind::Array: return "[...]";
    case Kind::Object: return "{...}";
  }
  return "";
}

void* Document::allocate(size_t bytes) {
  // Rounds up to a multiple of 16, 17 to 32 for example, so each piece starts at a 16-byte offset
  // in its block.
  bytes = (bytes + 15) & ~size_t{15};
  if (used_ + bytes > capacity_) {
    // The tail of the old block stays unused. Earlier blocks do not move, so pointers already
    // handed out remain good.
    size_t size = bytes > 65536 ? bytes : 65536;
    blocks_.push_back(std::make_unique<std::byte[]>(size));
    used_ = 0;
    capacity_ = size;
  }
  void* p = blocks_.back().get() + used_;
  used_ += bytes;
  return p;
}

namespace {

// Collects values on one scratch stack; a finished array or object is copied into the arena.
class Builder : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit Builder(Document& d) : doc_(d) {}

  bool null() override { return push(Node()); }
  bool boolean(bool v) override {
    Node n;
    n.kind = Node::Kind::Bool;
    n.b = v;
    return push(n);
  }
  bool number_integer(number_integer_t v) override {
    Node n;
    n.kind = Node::Kind::Int;
    n.i = v;
    return push(n);
  }
  bool number_unsigned(number_unsigned_t v) override {
    Node n;
    n.kind = Node::Kind::Unsigned;
    n.u = v;
    return push(n);
  }
  bool number_float(number_float_t v, const string_t&) override {
    Node n;
    n.kind = Node::Kind::Float;
    n.d = v;
    return push(n);
  }
  bool string(string_t& v) override {
    Node n;
    n.kind = Node::Kind::String;
    n.s = copy(v);
    n.count = static_cast<uint32_t>(v.size());
    return push(n);
  }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override {
    // The frame notes how deep both stacks are, since JSON text gives no element count in advance.
    frames_.push_back({true, values_.size(), keys_.size()});
    return true;
  }
  bool key(string_t& k) override {
    keys_.emplace_back(copy(k), k.size());
    return true;
  }
  bool end_object() override {
    Frame f = frames_.back();
    frames_.pop_back();
    size_t n = values_.size() - f.firstValue;
    auto* members = static_cast<Member*>(doc_.allocate(sizeof(Member) * (n ? n : 1)));
    // Nested containers have already cut back their own keys and values, so key k pairs with value
    // k. In {"a":1,"b":[2,3]} the array first shrinks to one value, leaving two keys and two
    // values.
    for (size_t k = 0; k < n; ++k) new (&members[k]) Member{keys_[f.firstKey + k], values_[f.firstValue + k]};
    values_.resize(f.firstValue);
    keys_.resize(f.firstKey);
    Node node;
    node.kind = Node::Kind::Object;
    node.count = static_cast<uint32_t>(n);
    node.members = members;
    return push(node);
  }
  bool start_array(std::size_t) override {
    frames_.push_back({false, values_.size(), keys_.size()});
    return true;
  }
  bool end_array() override {
    Frame f = frames_.back();
    frames_.pop_back();
    size_t n = values_.size() - f.firstValue;
    auto* elements = static_cast<Node*>(doc_.allocate(sizeof(Node) * (n ? n : 1)));
    for (size_t k = 0; k < n; ++k) new (&elements[k]) Node(values_[f.firstValue + k]);
    values_.resize(f.firstValue);
    Node node;
    node.kind = Node::Kind::Array;
    node.count = static_cast<uint32_t>(n);
    node.elements = elements;
    return push(node);
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
    errorByte = position;
    errorMessage = ex.what();
    return false;
  }

  Node result() const { return values_.empty() ? Node() : values_.back(); }
  size_t errorByte = 0;
  std::string errorMessage;

 private:
  struct Frame {
    bool object;
    size_t firstValue, firstKey;
  };
  bool push(const Node& n) {
    values_.push_back(n);
    return true;
  }
  const char* copy(const std::string& s) {
    auto* p = static_cast<char*>(doc_.allocate(s.size() + 1));
    std::memcpy(p, s.data(), s.size());
    p[s.size()] = 0;
    return p;
  }

  Document& doc_;
  std::vector<Node> values_;
  std::vector<std::string_view> keys_;
  std::vector<Frame> frames_;
};

}  // namespace

bool Document::parse(std::string_view text, size_t& errorByte, std::string& errorMessage) {
  Builder b(*this);
  // The final true rejects text left over after the first value.
  bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &b, nlohmann::json::input_format_t::json, true);
  if (!ok) {
    errorByte = b.errorByte;
    // The message is empty when a callback stopped the parse without parse_error being called.
    errorMessage = b.errorMessage.empty() ? "invalid JSON" : b.errorMessage;
    return false;
  }
  root_ = b.result();
  return true;
}

}  // namespace eng::json_tree
