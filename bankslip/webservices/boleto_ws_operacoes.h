#pragma once

#include "bankslip/ruve_boleto_types.h"

#include <QString>
#include <cstddef>

// One row of a bank writer's request table: the operation, its HTTP method, the fixed start of its path and
// the writer's builders of the rest of the path and of the body (null: nothing). A bank's whole choice of
// requests is its table; a builder refuses, before anything is sent, a request it cannot form.
template <class W> struct OperacaoREST {
    TOperacao op;
    TMetodoHTTP metodo;
    const char* caminho;
    QString (W::*complemento)() const;
    QString (W::*corpo)() const;
};

// The row of the operation; null when the bank has none.
template <class W, std::size_t N>
const OperacaoREST<W>* AcharOperacao(const OperacaoREST<W> (&tabela)[N], TOperacao op) {
    for (const OperacaoREST<W>& o : tabela)
        if (o.op == op)
            return &o;
    return nullptr;
}

// The path and body of the row for the writer's current title (or list query).
template <class W>
void MontarOperacao(const W& escritor, const OperacaoREST<W>& o, QString& caminho, QString& corpo) {
    caminho = QString::fromLatin1(o.caminho) + (o.complemento ? (escritor.*o.complemento)() : QString());
    corpo = o.corpo ? (escritor.*o.corpo)() : QString();
}
