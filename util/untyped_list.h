#pragma once
// A list seen without its element types: values go in and come out as std::any. Typed
// collections implement it so that code which knows no element type can count and walk them;
// each collection says which of the other members it supports and fails on the rest.
#include <any>
#include <memory>
#include <span>

#include "util/untyped_enumerator.h"

namespace game {

class UntypedList {
 public:
  virtual ~UntypedList() = default;

  virtual int Count() const = 0;
  virtual bool IsReadOnly() const = 0;
  virtual bool IsFixedSize() const = 0;
  virtual bool IsSynchronized() const = 0;
  // The object to lock on when several threads share the list.
  virtual std::any SyncRoot() const = 0;

  // Appends `value` and returns its position.
  virtual int AddUntyped(const std::any& value) = 0;
  virtual void InsertUntyped(int index, const std::any& value) = 0;
  virtual void RemoveUntyped(const std::any& value) = 0;
  virtual bool ContainsUntyped(const std::any& value) const = 0;
  virtual int IndexOfUntyped(const std::any& value) const = 0;
  // Read and write by position.
  virtual std::any GetUntypedAt(int index) const = 0;
  virtual void SetUntypedAt(int index, const std::any& value) = 0;
  virtual void CopyToUntyped(std::span<std::any> array, int index) const = 0;

  virtual std::unique_ptr<UntypedEnumerator> GetUntypedEnumerator() const = 0;

 protected:
  UntypedList() = default;
  UntypedList(const UntypedList&) = default;
  UntypedList& operator=(const UntypedList&) = default;
};

}  // namespace game
