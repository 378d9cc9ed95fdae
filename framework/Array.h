// CArray: a growable array whose every access by index is checked; an index outside it
// throws std::invalid_argument (the one exception the program's code raises).
#pragma once

#include <stdexcept>
#include <vector>

template <class T>
class CArray {
 public:
  int GetSize() const { return static_cast<int>(m_items.size()); }
  int GetCount() const { return GetSize(); }
  bool IsEmpty() const { return m_items.empty(); }
  int Add(const T& item) {
    m_items.push_back(item);
    return GetSize() - 1;
  }
  void RemoveAll() { m_items.clear(); }
  void RemoveAt(int index) {
    Check(index);
    m_items.erase(m_items.begin() + index);
  }
  const T& GetAt(int index) const {
    Check(index);
    return m_items[static_cast<size_t>(index)];
  }
  T& ElementAt(int index) {
    Check(index);
    return m_items[static_cast<size_t>(index)];
  }
  void SetAt(int index, const T& item) {
    Check(index);
    m_items[static_cast<size_t>(index)] = item;
  }
  const T& operator[](int index) const { return GetAt(index); }
  T& operator[](int index) { return ElementAt(index); }

 private:
  void Check(int index) const {
    if (index < 0 || index >= GetSize()) throw std::invalid_argument("array index out of range");
  }
  std::vector<T> m_items;
};
