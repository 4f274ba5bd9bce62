/*
 * Fits the shared order list to Tfrmprestserv3: the base class gets a factory that builds that
 * document, then two vehicle captions are reworded in the filters and in the list. A customer
 * choice that reaches this screen goes straight on to the document.
 */
#include "services/frm_cons_prestserv3.h"

#include "services/frm_prestserv3.h"

#include <QLabel>
#include <QLineEdit>

// The factory holds base and sessao by reference, so both must outlive its last call.
Tfrmconsprestserv3::Tfrmconsprestserv3(TDBConnection& base, const talvex::services::SessaoServicos& sessao,
                                       QWidget* parent)
    : Tfrmconsprestserv(base, sessao, parent,
                        [&base, &sessao](QWidget* dono) { return new Tfrmprestserv3(base, sessao, dono); }) {
    setWindowTitle(QStringLiteral("ServiçosL3"));
    setObjectName(QStringLiteral("frmconsprestserv3"));
    // The customer's vehicle register holds the animals: the plate is the sex, the model the name.
    for (QLabel* l : TabConsulta->findChildren<QLabel*>())
        if (l->text() == QStringLiteral("Placa do Veículo:"))
            l->setText(QStringLiteral("Sexo do Animal:"));
        else if (l->text() == QStringLiteral("Modelo Veículo:"))
            l->setText(QStringLiteral("Nome do Animal:"));
    // Matched by FieldName, so the columns stay bound to the same fields and just their titles
    // change.
    for (TDBGridColumn& c : m_colunasLista)
        if (c.FieldName == QLatin1String("VeiculoPlaca"))
            c.Title = QStringLiteral("Sexo do Animal");
        else if (c.FieldName == QLatin1String("VeiculoModelo"))
            c.Title = QStringLiteral("Nome do Animal");
    Edit4Change();
}

Tfrmconsprestserv3::~Tfrmconsprestserv3() = default;

Tfrmprestserv3& Tfrmconsprestserv3::Documento() {
    // An unchecked cast: m_documento must be the object the constructor's factory built.
    return *static_cast<Tfrmprestserv3*>(m_documento);
}

bool Tfrmconsprestserv3::ReceberClientes(const QString& aba,
                                         const QList<talvex::registers::ClienteEscolhido>& clientes) {
    return Documento().ReceberClientes(aba, clientes);
}
