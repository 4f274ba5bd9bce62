#pragma once

#include <QList>
#include <QString>

namespace talvex::sales {

class VendaDados;

// The sale numbers of "COD_SAIDA_NF_GRUPO": empty for an empty list or one that begins with "OS"; a part
// that is not a sale number raises ESalvarVenda naming it.
QList<int> SaidasAgrupadas(const QString& lista);

// "Salvar" of the sale being edited: the checks in their order, then every write (the customer's last
// purchase, the quote's billing, the net stock move of each product, the header, the grouped sales) in one
// savepoint and one commit. A refusal or a failure writes nothing and keeps the sale in edit.
class VendaSalvar {
public:
    explicit VendaSalvar(VendaDados& venda) : m_venda(venda) {}
    // False when a check refused the save (its message shown, the focus moved).
    bool Salvar();

private:
    bool conferir(QList<int>& agrupadas);
    void gravar(const QList<int>& agrupadas);
    void moverEstoque();
    void passo(const char* nome);
    VendaDados& m_venda;
};

} // namespace talvex::sales
