#pragma once

#include "platform/base/eruve_exception.h"

#include <QString>
#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// Owning list of objects: every list class of the document models derives from it. Deleting, clearing or
// destroying the list frees its items; Extract hands an item back to the caller without freeing it.
template <class T> class TRUVeObjectList {
public:
    using Comparer = std::function<int(const T&, const T&)>;

    TRUVeObjectList() = default;
    TRUVeObjectList(const TRUVeObjectList&) = delete;
    TRUVeObjectList& operator=(const TRUVeObjectList&) = delete;
    TRUVeObjectList(TRUVeObjectList&&) noexcept = default;
    TRUVeObjectList& operator=(TRUVeObjectList&&) noexcept = default;
    virtual ~TRUVeObjectList() = default;

    int Count() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }

    // Creates an item, appends it and returns it.
    template <class... Args> T* New(Args&&... args) {
        return Add(std::make_unique<T>(std::forward<Args>(args)...));
    }

    // Takes ownership of the item and appends it.
    T* Add(std::unique_ptr<T> item) {
        T* raw = item.get();
        m_items.push_back(std::move(item));
        return raw;
    }
    T* Add(T* item) { return Add(std::unique_ptr<T>(item)); }

    T* Insert(int index, std::unique_ptr<T> item) {
        if (index < 0 || index > Count())
            throwIndex(index);
        T* raw = item.get();
        m_items.insert(m_items.begin() + index, std::move(item));
        return raw;
    }
    T* Insert(int index, T* item) { return Insert(index, std::unique_ptr<T>(item)); }

    // Frees the item at index.
    void Delete(int index) {
        check(index);
        m_items.erase(m_items.begin() + index);
    }

    // Frees the item when the list holds it; returns its former index or -1.
    int Remove(const T* item) {
        const int i = IndexOf(item);
        if (i >= 0)
            Delete(i);
        return i;
    }

    // Takes the item out of the list without freeing it; empty when the list does not hold it.
    std::unique_ptr<T> Extract(const T* item) {
        const int i = IndexOf(item);
        if (i < 0)
            return nullptr;
        std::unique_ptr<T> out = std::move(m_items[static_cast<size_t>(i)]);
        m_items.erase(m_items.begin() + i);
        return out;
    }

    void Clear() { m_items.clear(); }

    // Empties the list, handing every item to the caller.
    std::vector<std::unique_ptr<T>> ExtractAll() { return std::exchange(m_items, {}); }

    // Clears the list and appends a copy of every item of the source, in order. Sharing the source's items
    // would leave two owners of each; list classes whose items hold lists of their own define Assign on
    // top of this with the items' own deep copy.
    void Assign(const TRUVeObjectList& source) {
        static_assert(std::is_copy_constructible_v<T>, "Assign needs copyable items");
        if (&source == this)
            return;
        std::vector<std::unique_ptr<T>> copies;
        copies.reserve(source.m_items.size());
        for (const auto& item : source.m_items)
            copies.push_back(std::make_unique<T>(*item));
        m_items = std::move(copies);
    }

    int IndexOf(const T* item) const {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].get() == item)
                return static_cast<int>(i);
        return -1;
    }

    T* Items(int index) const {
        check(index);
        return m_items[static_cast<size_t>(index)].get();
    }
    T* operator[](int index) const { return Items(index); }

    // Replaces the item at index; the former item is freed.
    void SetItems(int index, std::unique_ptr<T> item) {
        check(index);
        m_items[static_cast<size_t>(index)] = std::move(item);
    }

    T* First() const { return Items(0); }
    T* Last() const { return Items(Count() - 1); }

    void Exchange(int a, int b) {
        check(a);
        check(b);
        std::swap(m_items[static_cast<size_t>(a)], m_items[static_cast<size_t>(b)]);
    }

    void Move(int from, int to) {
        check(from);
        check(to);
        std::unique_ptr<T> item = std::move(m_items[static_cast<size_t>(from)]);
        m_items.erase(m_items.begin() + from);
        m_items.insert(m_items.begin() + to, std::move(item));
    }

    // Stable, so items that compare equal keep their order.
    void Sort(const Comparer& compare) {
        std::stable_sort(
            m_items.begin(), m_items.end(),
            [&](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) { return compare(*a, *b) < 0; });
    }

    // Binary search over a list sorted with the same comparer: true and the index of a match, or false and
    // the index where the key would be inserted.
    bool Find(const T& key, const Comparer& compare, int& index) const {
        int lo = 0, hi = Count() - 1;
        bool found = false;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            const int c = compare(*m_items[static_cast<size_t>(mid)], key);
            if (c < 0) {
                lo = mid + 1;
            } else {
                hi = mid - 1;
                if (c == 0)
                    found = true;
            }
        }
        index = lo;
        return found;
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    void check(int index) const {
        if (index < 0 || index >= Count())
            throwIndex(index);
    }
    [[noreturn]] static void throwIndex(int index) {
        throw ERUVeException(QStringLiteral("Índice da lista fora dos limites (%1)").arg(index));
    }

    std::vector<std::unique_ptr<T>> m_items;
};
