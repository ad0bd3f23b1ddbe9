// The result of a map operation that can refuse its argument.
#pragma once

#include <string>

namespace Tilvar {

struct Status {
  enum class Kind { Ok, NullArgument, OutOfRange, InvalidArgument, General };
  Kind kind = Kind::Ok;
  std::string param;    // the argument's name
  std::string message;  // the error text, when there is one

  bool ok() const { return kind == Kind::Ok; }
  static Status Ok() { return {}; }
  static Status Null(std::string p) { return {Kind::NullArgument, std::move(p), {}}; }
  static Status Range(std::string p) { return {Kind::OutOfRange, std::move(p), {}}; }
  static Status Invalid(std::string p, std::string m) { return {Kind::InvalidArgument, std::move(p), std::move(m)}; }
  static Status Error(std::string m) { return {Kind::General, {}, std::move(m)}; }
};

}  // namespace Tilvar
