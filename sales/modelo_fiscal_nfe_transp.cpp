// Transport of the sale's invoice: freight mode, carrier, vehicle, the one volume, and the export group of a
// customer abroad.

#include "data/utils.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/nfe/nfe_model.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "registers/dao_pessoa.h"
#include "sales/modelo_fiscal_nfe.h"
#include "sales/modelo_fiscal_nfe_campos.h"

using RUVeNFeConversao::TDFeModalidadeFrete;

namespace nfe_venda = talvex::sales::nfe_venda;

namespace {

// The export place of an issuer in São Paulo.
const QString kLocalExportacaoTransp = QStringLiteral("Guarulhos");
constexpr int kBacenBrasilTransp = 1058;

} // namespace

// Reads the rows the datasets already stand on; only the carrier's city is looked up here. The
// sale, carrier, customer and company must therefore be loaded before the call.
void TModeloFiscalNFe::PreencherTransp(TNFe& aNFe) {
    TTransp& t = aNFe.Transp;
    // A consumer invoice states no freight and leaves at once, so it gets no carrier, volume or
    // export group.
    if (nfce()) {
        t.modFrete = TDFeModalidadeFrete::mfSemFrete;
        return;
    }
    const TDataSet& venda = *m_d.ZQSaidas;
    const QString frete = nfe_venda::texto(venda, QStringLiteral("FRETECONTA"));
    // The stored text must match exactly, number and accent included. The accented choice uses
    // QStringLiteral because QLatin1String would misread its UTF-8 bytes. With another text
    // modFrete keeps the value it had.
    if (frete == QLatin1String("1- EMITENTE"))
        t.modFrete = TDFeModalidadeFrete::mfContaEmitente;
    else if (frete == QStringLiteral("2- DESTINATÁRIO"))
        t.modFrete = TDFeModalidadeFrete::mfContaDestinatario;
    else if (frete == QLatin1String("3- TERCEIROS"))
        t.modFrete = TDFeModalidadeFrete::mfContaTerceiros;

    // The carrier group depends on the sale naming one. ZQFornecedor is not positioned here, so it
    // must already stand on that carrier.
    if (!nfe_venda::texto(venda, QStringLiteral("CODTRANSP")).isEmpty()) {
        const TDataSet& transportadora = *m_d.ZQFornecedor;
        t.Transporta.CNPJCPF =
            utils->RemoveChar(nfe_venda::texto(transportadora, QStringLiteral("CPF")), QString());
        t.Transporta.xNome = nfe_venda::texto(transportadora, QStringLiteral("RAZAOSOC"));
        t.Transporta.IE =
            utils->RemoveChar(nfe_venda::texto(transportadora, QStringLiteral("RG")), QString());
        t.Transporta.xEnder = nfe_venda::texto(transportadora, QStringLiteral("RUA"));
        // From here on ZQCidade holds the carrier's city.
        FCidadeDAO->ConsultarPorID(nfe_venda::inteiro(transportadora, QStringLiteral("CODCIDADE")));
        t.Transporta.xMun = nfe_venda::texto(*m_d.ZQCidade, QStringLiteral("DESCRICAO"));
        t.Transporta.UF = nfe_venda::texto(*m_d.ZQCidade, QStringLiteral("UF"));
        // The plate and its state belong to the sale, not to the carrier's record.
        t.veicTransp.placa = nfe_venda::texto(venda, QStringLiteral("PLACA"));
        t.veicTransp.UF = nfe_venda::texto(venda, QStringLiteral("UF"));
    }

    // One volume is added per call, even when the sale's volume columns are empty; a second call
    // on the same aNFe would add another.
    TVolCollectionItem* vol = t.Vol.New();
    vol->qVol = nfe_venda::inteiro(venda, QStringLiteral("QTDE"));
    vol->esp = nfe_venda::texto(venda, QStringLiteral("ESPECIE"));
    vol->marca = nfe_venda::texto(venda, QStringLiteral("MARCA"));
    vol->nVol = nfe_venda::texto(venda, QStringLiteral("NUMERACAO"));
    vol->pesoL = nfe_venda::valor(venda, QStringLiteral("PESOL"));
    vol->pesoB = nfe_venda::valor(venda, QStringLiteral("PESOB"));

    // An unset country is the column's default, Brazil, as for the recipient.
    const TDataSet& cliente = *m_d.ZQPessoa;
    // The null test comes first so that an unset country is not compared as a number. Null and
    // 1058 both skip the group; another code, such as 2496, fills it.
    if (!nfe_venda::nulo(cliente, QStringLiteral("PAISES_BACEN")) &&
        nfe_venda::inteiro(cliente, QStringLiteral("PAISES_BACEN")) != kBacenBrasilTransp) {
        // The exit state comes from the company's row, while the places and the embarkation state
        // are constants.
        aNFe.exporta.UFSaidaPais = nfe_venda::texto(*m_d.ZQEmpresa, QStringLiteral("UF"));
        aNFe.exporta.xLocExporta = kLocalExportacaoTransp;
        aNFe.exporta.xLocDespacho = kLocalExportacaoTransp;
        aNFe.exporta.UFembarq = QStringLiteral("SP");
        aNFe.exporta.xLocEmbarq = kLocalExportacaoTransp;
    }
}
