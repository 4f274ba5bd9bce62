/*
 * Connects the purchase screens to their printouts and gives the e-mail dialog a document built
 * from the order on screen. InstalarRelatoriosCompra creates one printout object and shares it
 * between the global printout slot and the search screen's print hook. The e-mail document later
 * fetches its printouts from that same slot, so installation has to come before the first PDF is
 * rendered.
 */
#include "app/relatorios_compra.h"

#include "app/telas_relatorios.h"
#include "comm/email_documento.h"
#include "commerce/purchase_orders/frm_cons_pedido_compra.h"
#include "commerce/purchase_orders/frm_pedido_compra.h"
#include "commerce/purchase_orders/pedido_compra_dados.h"
#include "commerce/purchases/frm_cons_compra.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "reports/impresso.h"
#include "reports/purchases/impressos_compra.h"

#include <QCheckBox>
#include <QComboBox>

namespace talvex::app {

talvex::commerce::OpcoesRelatorioCompras OpcoesDaConsultaCompra(Tfrmconscompra& mesa) {
    const auto& f = mesa.Dados().Filtros;
    // An unset date becomes empty text, so an open-ended search prints no date on that side.
    const auto dia = [](const QDate& d) {
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    return {mesa.chkDetalhar->isChecked(), mesa.cbxOrdenacao->currentText(), dia(f.DataInicial),
            dia(f.DataFinal)};
}

namespace {

class TDocumentoPedidoCompra : public talvex::comm::IDocumentoEmail {
public:
    explicit TDocumentoPedidoCompra(Tfrmconspedido_compra* mesa) : m_mesa(mesa) {}
    // Gives no address unless a saved order is on screen. A supplier without an e-mail yields an
    // empty value, which also turns into empty text.
    QString Enderecos() override {
        talvex::commerce::PedidoCompraDados* d = dados();
        if (!d || pedido() <= 0)
            return QString();
        const int fornecedor = d->ZTPedido().FieldByName(QStringLiteral("CODFORN")).AsInteger();
        const QVariant email = d->Conexao().ExecSQLScalar(
            QStringLiteral(R"(select "EMAIL" from "CADFORN" where "CODFORN" = :f)"),
            {{QStringLiteral("f"), fornecedor}});
        // The lookup only read data, so rolling back ends its transaction without losing anything.
        // Since pedido() is 0 during editing, this point is not reached while the order is being
        // changed.
        d->Conexao().Rollback();
        return email.toString();
    }
    QString NomeArquivo() override {
        return pedido() > 0 ? talvex::reports::NomePdf::PedidoCompra(pedido()) : QString();
    }
    void Renderizar(const QString& caminho) override {
        auto impressos = talvex::commerce::ImpressosCompra();
        QString erro;
        if (!impressos)
            throw ERUVeException(QStringLiteral("A impressão do pedido de compra não está disponível nesta "
                                                "instalação."));
        if (!impressos->GerarPedido(pedido(), talvex::commerce::DestinoPedidoCompra::Pdf, caminho, &erro))
            throw ERUVeException(erro);
    }

private:
    talvex::commerce::PedidoCompraDados* dados() const {
        return m_mesa && m_mesa->Pedido() ? &m_mesa->Pedido()->Dados() : nullptr;
    }
    // An order being edited counts as no order: number 152 gives 152 while browsing and 0 while
    // editing. File name and addresses both depend on this.
    int pedido() const {
        talvex::commerce::PedidoCompraDados* d = dados();
        return d && !d->Editando() ? d->CodPedido() : 0;
    }
    Tfrmconspedido_compra* m_mesa;
};

} // namespace

std::unique_ptr<talvex::comm::IDocumentoEmail> DocumentoEmailPedido(QWidget* mesa) {
    // A widget of another class casts to null, and dados() then makes the document report no
    // order.
    return std::make_unique<TDocumentoPedidoCompra>(qobject_cast<Tfrmconspedido_compra*>(mesa));
}

void InstalarRelatoriosCompra(Tdm& modulo) {
    auto impressos = std::make_shared<talvex::reports::ImpressosCompraRelatorios>(
        [&modulo] { return talvex::app::EntradasDoModulo(modulo); });
    talvex::commerce::ImpressosCompra() = impressos;
    talvex::comm::RegistrarDocumentoEmail(QStringLiteral("Pedidos"), DocumentoEmailPedido);
    Tfrmconscompra::ImprimirRelatorio = [impressos](Tfrmconscompra& mesa) {
        QString erro;
        // A failure that leaves no message is passed over silently; only a failure with text opens
        // the warning.
        if (!impressos->RelatorioCompras(mesa.Dados().Lista(), OpcoesDaConsultaCompra(mesa), &erro) &&
            !erro.isEmpty())
            MessageDlg(erro, mtWarning, {mbOK});
    };
}

} // namespace talvex::app
