// Transport of the sale's invoice: freight mode, carrier, vehicle, the one volume, and the export group of a
// customer abroad.

#include "data/tdm.h"
#include "data/utils.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/nfe/nfe_model.h"
#include "platform/db/query.h"
#include "registers/dao_pessoa.h"
#include "sales/modelo_fiscal_nfe.h"

using RUVeNFeConversao::TDFeModalidadeFrete;

namespace {

// The export place of an issuer in São Paulo.
const QString kLocalExportacaoTransp = QStringLiteral("Guarulhos");
constexpr int kBacenBrasilTransp = 1058;

QString campoTransp(const TDataSet& ds, const char* nome) {
    return ds.FieldByName(QString::fromLatin1(nome)).AsString();
}

} // namespace

void TModeloFiscalNFe::PreencherTransp(TNFe& aNFe) {
    TTransp& t = aNFe.Transp;
    if (nfce()) {
        t.modFrete = TDFeModalidadeFrete::mfSemFrete;
        return;
    }
    const TDataSet& venda = *m_dm.ZQSaidas;
    const QString frete = campoTransp(venda, "FRETECONTA");
    if (frete == QLatin1String("1- EMITENTE"))
        t.modFrete = TDFeModalidadeFrete::mfContaEmitente;
    else if (frete == QStringLiteral("2- DESTINATÁRIO"))
        t.modFrete = TDFeModalidadeFrete::mfContaDestinatario;
    else if (frete == QLatin1String("3- TERCEIROS"))
        t.modFrete = TDFeModalidadeFrete::mfContaTerceiros;

    if (!campoTransp(venda, "CODTRANSP").isEmpty()) {
        const TDataSet& transportadora = *m_dm.ZQFornecedor;
        t.Transporta.CNPJCPF = utils->RemoveChar(campoTransp(transportadora, "CPF"), QString());
        t.Transporta.xNome = campoTransp(transportadora, "RAZAOSOC");
        t.Transporta.IE = utils->RemoveChar(campoTransp(transportadora, "RG"), QString());
        t.Transporta.xEnder = campoTransp(transportadora, "RUA");
        // From here on ZQCidade holds the carrier's city.
        FCidadeDAO->ConsultarPorID(transportadora.FieldByName(QStringLiteral("CODCIDADE")).AsInteger());
        t.Transporta.xMun = campoTransp(*m_dm.ZQCidade, "DESCRICAO");
        t.Transporta.UF = campoTransp(*m_dm.ZQCidade, "UF");
        t.veicTransp.placa = campoTransp(venda, "PLACA");
        t.veicTransp.UF = campoTransp(venda, "UF");
    }

    TVolCollectionItem* vol = t.Vol.New();
    vol->qVol = venda.FieldByName(QStringLiteral("QTDE")).AsInteger();
    vol->esp = campoTransp(venda, "ESPECIE");
    vol->marca = campoTransp(venda, "MARCA");
    vol->nVol = campoTransp(venda, "NUMERACAO");
    vol->pesoL = venda.FieldByName(QStringLiteral("PESOL")).AsFloat();
    vol->pesoB = venda.FieldByName(QStringLiteral("PESOB")).AsFloat();

    if (m_dm.ZQPessoa->FieldByName(QStringLiteral("PAISES_BACEN")).AsInteger() != kBacenBrasilTransp) {
        aNFe.exporta.UFSaidaPais = campoTransp(*m_dm.ZQEmpresa, "UF");
        aNFe.exporta.xLocExporta = kLocalExportacaoTransp;
        aNFe.exporta.xLocDespacho = kLocalExportacaoTransp;
        aNFe.exporta.UFembarq = QStringLiteral("SP");
        aNFe.exporta.xLocEmbarq = kLocalExportacaoTransp;
    }
}
