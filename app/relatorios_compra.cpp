#include "app/relatorios_compra.h"

#include "commerce/purchases/frm_cons_compra.h"
#include "platform/base/dialogs.h"
#include "reports/purchases/impressos_compra.h"

#include <QCheckBox>
#include <QComboBox>

namespace talvex::app {

talvex::commerce::OpcoesRelatorioCompras OpcoesDaConsultaCompra(Tfrmconscompra& mesa) {
    const auto& f = mesa.Dados().Filtros;
    const auto dia = [](const QDate& d) {
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    return {mesa.chkDetalhar->isChecked(), mesa.cbxOrdenacao->currentText(), dia(f.DataInicial),
            dia(f.DataFinal)};
}

void InstalarRelatoriosCompra() {
    auto impressos = std::make_shared<talvex::reports::ImpressosCompraRelatorios>();
    talvex::commerce::ImpressosCompra() = impressos;
    Tfrmconscompra::ImprimirRelatorio = [impressos](Tfrmconscompra& mesa) {
        QString erro;
        if (!impressos->RelatorioCompras(mesa.Dados().Lista(), OpcoesDaConsultaCompra(mesa), &erro) &&
            !erro.isEmpty())
            MessageDlg(erro, mtWarning, {mbOK});
    };
}

} // namespace talvex::app
