#pragma once

// Ownership of the CT-e model: every group and list is created by its owner and is never absent. A Grupo
// takes a replacement object in place of its own; a ListaPropria keeps its identity and takes the items of
// the list it is given. Either way each item keeps exactly one owner.

#include "fiscal/dfe/dfe_items.h"
#include "platform/base/eruve_exception.h"

#include <memory>
#include <utility>

namespace RUVeCTe {

template <class T> class Grupo {
public:
    Grupo() : m_p(std::make_unique<T>()) {}
    Grupo(const Grupo&) = delete;
    Grupo& operator=(const Grupo&) = delete;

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
    ListaPropria(const ListaPropria&) = delete;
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
template <class T> class Lista : public talvex::dfe::ListaDeItens<T> {};

} // namespace RUVeCTe
