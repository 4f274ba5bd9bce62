/*
 * Finds which open screen should receive a picker's choice and holds the ordered caption lists the
 * pickers try. The lookup goes through the FormularioAtivo hook, so it finds nothing until the
 * program has set it.
 */
#include "registers/escolha_destino.h"

#include <QWidget>

namespace talvex::registers {

DestinoEscolha* DestinoAtivo(const QStringList& abas, QString* aba) {
    if (!FormularioAtivo)
        return nullptr;
    // The cast goes from the widget to the receiver interface; it gives null both for no widget
    // and for a screen that does not implement it, and the search moves on. QWidget has to be a
    // complete type for this.
    for (const QString& a : abas)
        if (auto* destino = dynamic_cast<DestinoEscolha*>(FormularioAtivo(a))) {
            if (aba)
                *aba = a;
            return destino;
        }
    // The caption in aba is left untouched here, so callers must look at the result first.
    return nullptr;
}

const QStringList& AbasCidade() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const QStringList abas{QStringLiteral("Clientes"),     QStringLiteral("CTe"),
                                  QStringLiteral("MDFe"),         QStringLiteral("Colaboradores"),
                                  QStringLiteral("Fornecedores"), QStringLiteral("Rotas")};
    return abas;
}

const QStringList& AbasFornecedor() {
    static const QStringList abas{QStringLiteral("Entradas"), QStringLiteral("Pagamentos")};
    return abas;
}

const QStringList& AbasCliente() {
    static const QStringList abas{
        QStringLiteral("Produção"),     QStringLiteral("Serviços"),   QStringLiteral("ServiçosL2"),
        QStringLiteral("ServiçosL3"),   QStringLiteral("ServiçosL4"), QStringLiteral("Saídas"),
        QStringLiteral("Recebimentos"), QStringLiteral("Orçamentos"), QStringLiteral("OrçamentosL2"),
        QStringLiteral("Usuários"),     QStringLiteral("CTe"),        QStringLiteral("Fornecedores"),
        QStringLiteral("Colaboradores")};
    return abas;
}

const QStringList& AbasProduto() {
    static const QStringList abas{
        QStringLiteral("Saídas"),     QStringLiteral("Entradas"),   QStringLiteral("Pedidos"),
        QStringLiteral("Orçamentos"), QStringLiteral("Serviços"),   QStringLiteral("ServiçosL2"),
        QStringLiteral("ServiçosL3"), QStringLiteral("ServiçosL4"), QStringLiteral("Produção"),
        QStringLiteral("OrçamentosL2")};
    return abas;
}

const QStringList& AbasFuncionario() {
    static const QStringList abas{QStringLiteral("Serviços"), QStringLiteral("ServiçosL2"),
                                  QStringLiteral("ServiçosL3"), QStringLiteral("ServiçosL4"),
                                  QStringLiteral("Clientes")};
    return abas;
}

} // namespace talvex::registers
