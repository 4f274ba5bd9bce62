#pragma once

// Owning list of the repeated groups of the service replies: New() appends a fresh item, assigning copies
// the items of the other list.

#include "components/ruve_object_list.h"

#include <memory>
#include <vector>

template <class Item> class DFeItemList {
public:
    DFeItemList() = default;
    DFeItemList(const DFeItemList& other) { *this = other; }
    DFeItemList& operator=(const DFeItemList& other) {
        if (this != &other) {
            FItems.clear();
            for (const auto& i : other.FItems)
                FItems.push_back(std::make_unique<Item>(*i));
        }
        return *this;
    }
    virtual ~DFeItemList() = default;

    Item* New() {
        FItems.push_back(std::make_unique<Item>());
        return FItems.back().get();
    }
    Item* Add(std::unique_ptr<Item> item) {
        FItems.push_back(std::move(item));
        return FItems.back().get();
    }
    int Count() const { return int(FItems.size()); }
    Item* Items(int index) const { return FItems.at(std::size_t(index)).get(); }
    void SetItems(int index, const Item& value) { *FItems.at(std::size_t(index)) = value; }
    Item& operator[](int index) const { return *Items(index); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<Item>> FItems;
};

namespace talvex::dfe {

// A list of the families' models: New and Add append a fresh item (with its own groups and lists) and return
// it.
template <class Item> class ListaDeItens : public TRUVeObjectList<Item> {
public:
    using TRUVeObjectList<Item>::Add;
    Item* Add() { return this->New(); }
    // Item by item, in their order.
    friend bool operator==(const ListaDeItens& a, const ListaDeItens& b) {
        if (a.Count() != b.Count())
            return false;
        for (int i = 0; i < a.Count(); ++i)
            if (!(*a.Items(i) == *b.Items(i)))
                return false;
        return true;
    }
};

// A list of values: copying it, or Assign, copies each entry of the other list, so a group that holds such
// lists copies as a whole.
template <class Item> class ListaDeValores : public ListaDeItens<Item> {
public:
    ListaDeValores() = default;
    ListaDeValores(const ListaDeValores& Source) : ListaDeItens<Item>() { Assign(Source); }
    ListaDeValores(ListaDeValores&&) noexcept = default;
    ListaDeValores& operator=(const ListaDeValores& Source) {
        Assign(Source);
        return *this;
    }
    ListaDeValores& operator=(ListaDeValores&&) noexcept = default;
    ~ListaDeValores() override = default;
    void Assign(const ListaDeValores& Source) { TRUVeObjectList<Item>::Assign(Source); }
};

} // namespace talvex::dfe
