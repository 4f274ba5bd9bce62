#pragma once

// Ownership of the CT-e model: every group and list is created by its owner and is never absent. A Grupo
// takes a replacement object in place of its own; a ListaPropria keeps its identity and takes the items of
// the list it is given. Either way each item keeps exactly one owner.

#include "fiscal/dfe/dfe_items.h"
#include "platform/base/eruve_exception.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace RUVeCTe {

template <class T> class Grupo {
public:
    Grupo() : m_p(std::make_unique<T>()) {}
    // A copy owns a copy of the object (the image of a document kept as it was read).
    Grupo(const Grupo& o) {
        if constexpr (std::is_copy_constructible_v<T>) {
            m_p = std::make_unique<T>(*o.m_p);
        } else {
            m_p = std::make_unique<T>();
            m_p->Assign(*o.m_p);
        }
    }
    Grupo& operator=(const Grupo&) = delete;
    friend bool operator==(const Grupo& a, const Grupo& b) { return *a.m_p == *b.m_p; }

    T* operator->() const { return m_p.get(); }
    T& operator*() const { return *m_p; }
    T* get() const { return m_p.get(); }

    Grupo& operator=(std::unique_ptr<T> outro) {
        if (!outro)
            throw ERUVeException(QStringLiteral("Um grupo do CT-e não pode ficar ausente."));
        m_p = std::move(outro);
        return *this;
    }

private:
    std::unique_ptr<T> m_p;
};

template <class L> class ListaPropria {
public:
    ListaPropria() : m_p(std::make_unique<L>()) {}
    ListaPropria(const ListaPropria& o) : m_p(std::make_unique<L>(*o.m_p)) {}
    friend bool operator==(const ListaPropria& a, const ListaPropria& b) { return *a.m_p == *b.m_p; }
    ListaPropria& operator=(const ListaPropria&) = delete;

    L* operator->() const { return m_p.get(); }
    L& operator*() const { return *m_p; }
    L* get() const { return m_p.get(); }

    // The given list's items move into the owned list; the given list is freed empty.
    ListaPropria& operator=(std::unique_ptr<L> outra) {
        if (outra && outra.get() != m_p.get())
            *m_p = std::move(*outra);
        else if (!outra)
            m_p->Clear();
        return *this;
    }

private:
    std::unique_ptr<L> m_p;
};

// List of one item class: New and Add append a fresh item (with its own groups and lists) and return it.
template <class T> class Lista : public talvex::dfe::ListaDeItens<T> {
public:
    Lista() = default;
    // A copy holds copies of the items.
    Lista(const Lista& o) : talvex::dfe::ListaDeItens<T>() {
        for (int i = 0; i < o.Count(); ++i)
            this->Add(std::make_unique<T>(*o.Items(i)));
    }
    Lista(Lista&&) noexcept = default;
    Lista& operator=(Lista&&) noexcept = default;
    Lista& operator=(const Lista&) = delete;
    ~Lista() override = default;
};

} // namespace RUVeCTe
