// The sale screen's SAT buttons: "Emissão - F2" and "Cancelamento - F6" bound to the headless CF-e steps, and
// "Opções - F6" of NFC-e mode, which hands the sale to the desk's fiscal tab.
#include "fiscal/sat/sat.h"
#include "host/component_host.h"
#include "host/familia_sat.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "sales/dao_item_saidas.h"
#include "sales/frm_venda.h"
#include "sales/model_saidas.h"
#include "sales/venda_cfe.h"
#include "sales/venda_dados.h"
#include "sales/venda_nfe.h"

namespace {

const QString kSemDataCFe = QStringLiteral("01/01/0001");

} // namespace

bool Tfrmvenda::ModoSAT() const {
    auto* f = talvex::host::DaExecucao<talvex::host::FamiliaSAT>();
    return !ModoNFCe() && f && f->RUVeSAT1 && f->RUVeSAT1->Modelo() != TRUVeSATModelo::satNenhum;
}

namespace {

// The steps over the screen's connection, with the data module's component, settings and item check.
std::unique_ptr<talvex::sales::VendaCFe> novaVendaCFe(talvex::sales::VendaDados& dados) {
    auto* f = talvex::host::DaExecucao<talvex::host::FamiliaSAT>();
    if (!f || !f->RUVeSAT1)
        throw ERUVeException(QStringLiteral("SAT não configurado nesta estação."));
    talvex::sales::AmbienteCFe a;
    a.SAT = f->RUVeSAT1.get();
    const talvex::sales::FonteVenda& fonte = dados.Fonte();
    a.Ini = fonte.Ini;
    a.ImprimirAoEmitir = f->ImprimirAoEmitirCFE;
    a.DispensaValidacao =
        dados.Conexao()
            .ExecSQLScalar(
                QStringLiteral(R"(select "DISPENSA_VALIDACAO_CFE" from "CADEMP" where "CODEMP" = :e)"),
                {{QStringLiteral("e"), dados.Sessao().CodEmpresa}})
            .toBool();
    const bool dispensa = a.DispensaValidacao;
    a.Validar = [fonte, dispensa](int cod) {
        TModeloSaidas m(talvex::sales::ConsultasItemSaidas{fonte.ZQItemVenda, fonte.ZQuery});
        m.DispensaValidacaoCFE = dispensa;
        return m.ValidarDadosCFE(QString::number(cod));
    };
    TCustomIniFile* ini = fonte.Ini;
    a.PrepararImpressao = [f, ini] {
        if (ini)
            f->PrepararImpressaoSAT(*ini);
    };
    return std::make_unique<talvex::sales::VendaCFe>(dados.Conexao(), a);
}

} // namespace

void Tfrmvenda::EmitirCFeClick() {
    if (m_dados->Editando() || m_dados->CodVenda() <= 0 || !ModoSAT())
        return;
    comCFe([](talvex::sales::VendaCFe& c, int cod) { c.Emitir(cod); });
}

// Runs a CF-e step on the current sale, shows its failure, and shows what it stored in the "SAT - CFe" group.
void Tfrmvenda::comCFe(const std::function<void(talvex::sales::VendaCFe&, int)>& passo) {
    const int cod = m_dados->CodVenda();
    try {
        if (!CFe)
            CFe = novaVendaCFe(*m_dados);
        passo(*CFe, cod);
    } catch (const ERUVeException& e) {
        MessageDlg(e.Message(), mtError, {mbOK});
    }
    VinculaCodVenda(cod, false, kSemDataCFe);
    AtualizarBotoes();
}

void Tfrmvenda::CancelarCFeClick() {
    if (m_dados->Editando() || m_dados->CodVenda() <= 0)
        return;
    if (ModoNFCe()) {
        talvex::sales::MesaVendas* mesa = m_mesa;
        if (!mesa) {
            MessageDlg(QStringLiteral("Abra a tela \"Saídas\" para ver as opções da NFC-e desta venda."),
                       mtWarning, {mbOK});
            return;
        }
        try {
            talvex::sales::OpcoesNFCe(*mesa, m_dados->CodVenda());
        } catch (const ERUVeException& e) {
            MessageDlg(e.Message(), mtError, {mbOK});
        }
        return;
    }
    if (ModoSAT())
        comCFe([](talvex::sales::VendaCFe& c, int cod) { c.Cancelar(cod); });
}
