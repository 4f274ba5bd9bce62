// Issuer and recipient groups of the sale's NF-e / NFC-e: the issuing company and the customer.

#include "sales/modelo_fiscal_nfe.h"

#include "data/utils.h"
#include "fiscal/nfe/nfe_model.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "registers/dao_pessoa.h"
#include "sales/modelo_fiscal_nfe_campos.h"
#include "sales/sales_exceptions.h"

using namespace RUVeNFeConversao;
namespace nfv = talvex::sales::nfe_venda;
using talvex::sales::ECampoInvalido;

namespace {
constexpr int kBacenBrasil = 1058;
}

// Fills aNFe.Emit from the current row of ZQEmpresa. Fields are assigned as they are read, so the
// exceptions for a bad CEP or CRT leave the group partly filled and the document must not be used
// after one.
void TModeloFiscalNFe::PreencherEmit(TNFe& aNFe) {
    const TDataSet& empresa = *m_d.ZQEmpresa;
    const auto digitos = [this, &empresa](const char* coluna) {
        return utils->RemoveChar(nfv::texto(empresa, QLatin1String(coluna)), QString());
    };
    TEmit& emitente = aNFe.Emit;
    emitente.CNPJCPF = digitos("CPF");
    emitente.IE = digitos("RG");
    emitente.IM = digitos("IM");
    emitente.xNome = nfv::texto(empresa, QStringLiteral("RAZAOSOC"));
    emitente.xFant = nfv::texto(empresa, QStringLiteral("NOMEFANT"));

    TenderEmit& ender = emitente.EnderEmit;
    ender.fone = digitos("TEL");
    bool ok = false;
    const QString cep = digitos("CEP");
    ender.CEP = cep.toInt(&ok);
    // toInt also fails on an empty string, so a company without a CEP is refused here. The field
    // is numeric: "01000000" is kept as 1000000.
    if (!ok)
        throw ECampoInvalido(QStringLiteral("CEP da empresa (CEP) inválido: \"%1\". Informe o CEP no "
                                            "cadastro da empresa.")
                                 .arg(nfv::texto(empresa, QStringLiteral("CEP"))));
    ender.xLgr = nfv::texto(empresa, QStringLiteral("TIPO_LOGRADOURO")) + QLatin1Char(' ') +
                 nfv::texto(empresa, QStringLiteral("LOGRADOURO"));
    ender.nro = nfv::texto(empresa, QStringLiteral("NUMERO"));
    ender.xCpl = nfv::texto(empresa, QStringLiteral("COMPLEMENTO"));
    ender.xBairro = nfv::texto(empresa, QStringLiteral("BAIRRO"));
    ender.cMun = nfv::inteiro(empresa, QStringLiteral("CODCIDADE"));
    ender.xMun = nfv::texto(empresa, QStringLiteral("CIDADE"));
    ender.UF = nfv::texto(empresa, QStringLiteral("UF"));
    ender.cPais = kBacenBrasil;
    ender.xPais = QStringLiteral("BRASIL");
    emitente.CNAE = nfv::texto(empresa, QStringLiteral("CNAE"));

    // The model reads an empty code as the normal regime; any other code it does not know would silently
    // become another regime.
    const TDFeCRT crt = StrToCRT(ok, m_d.RegimeEmitente().trimmed());
    // ok now holds the result of StrToCRT, no longer that of the CEP. The code was trimmed for the
    // conversion, while the message quotes it as stored.
    if (!ok)
        throw ECampoInvalido(QStringLiteral("Regime tributário da empresa (CRT) inválido: \"%1\". Informe 1, "
                                            "2, 3 ou 4 na configuração fiscal da empresa.")
                                 .arg(m_d.RegimeEmitente()));
    emitente.CRT = crt;
}

// Combines the sale's row with the customer's: document and name typed on the sale win over the
// register, while street, CEP and telephone come from the customer. Both datasets must already
// stand on the right rows; city and country are looked up here.
void TModeloFiscalNFe::PreencherDest(TNFe& aNFe) {
    const TDataSet& venda = *m_d.ZQSaidas;
    const TDataSet& cliente = *m_d.ZQPessoa;
    const auto digitosDe = [this](const TDataSet& ds, const char* coluna) {
        return utils->RemoveChar(nfv::texto(ds, QLatin1String(coluna)), QString());
    };

    // The city is searched by the sale's CODCIDADE, not by a column of the customer, and has to be
    // found before ZQCidade is read below.
    FCidadeDAO->ConsultarPorID(nfv::inteiro(venda, QStringLiteral("CODCIDADE")));
    // An unset country is the column's default, Brazil.
    const int pais = nfv::nulo(cliente, QStringLiteral("PAISES_BACEN"))
                         ? kBacenBrasil
                         : nfv::inteiro(cliente, QStringLiteral("PAISES_BACEN"));
    paisesDAO->Consultar(pais);
    const TDataSet& cidade = *m_d.ZQCidade;

    TDest& dest = aNFe.Dest;
    dest.CNPJCPF = nfv::texto(venda, QStringLiteral("CPF_VENDA")).isEmpty() ? digitosDe(cliente, "CPF")
                                                                            : digitosDe(venda, "CPF_VENDA");
    const QString nomeVenda = nfv::texto(venda, QStringLiteral("NOME_CLI_VENDA"));
    dest.xNome = nomeVenda.isEmpty() ? nfv::texto(cliente, QStringLiteral("RAZAOSOC")) : nomeVenda;

    TEnderDest& ender = dest.EnderDest;
    const QString cep = digitosDe(cliente, "CEP");
    // Unlike the issuer's, an empty customer CEP is accepted and leaves the field untouched.
    if (!cep.isEmpty())
        ender.CEP = cep.toInt();
    ender.xLgr = nfv::texto(cliente, QStringLiteral("RUA"));
    ender.nro = nfv::texto(cliente, QStringLiteral("NUMERO"));
    ender.xCpl = nfv::texto(cliente, QStringLiteral("COMPLEMENTO"));
    ender.xBairro = nfv::texto(cliente, QStringLiteral("BAIRRO"));
    ender.cMun = nfv::inteiro(cidade, QStringLiteral("CODCIDADE"));
    // Only a customer in Brazil takes city name and UF from the city table; abroad they are the
    // customer's own texts. cMun comes from the city row in both cases.
    if (pais == kBacenBrasil) {
        ender.xMun = nfv::texto(cidade, QStringLiteral("DESCRICAO"));
        ender.UF = nfv::texto(cidade, QStringLiteral("UF"));
    } else {
        ender.xMun = nfv::texto(cliente, QStringLiteral("CIDADE"));
        ender.UF = nfv::texto(cliente, QStringLiteral("UF"));
    }
    ender.cPais = pais;
    ender.xPais = nfv::texto(*m_d.ZQPaises, QStringLiteral("NOME_PT"));
    ender.fone = digitosDe(cliente, "TEL");

    // By the customer's own document, not the one typed on the sale.
    const bool cnpj = digitosDe(cliente, "CPF").size() == 14;
    const QString ie = digitosDe(cliente, "RG");
    // The first operand stops FieldByName from running when campo yields nothing; the customer
    // then counts as not flagged.
    const bool naoContribuinte = nfv::campo(cliente, QStringLiteral("NAO_CONTRIBUINTE_ICMS")) &&
                                 cliente.FieldByName(QStringLiteral("NAO_CONTRIBUINTE_ICMS")).AsBoolean();
    // A 14-character document with RG filled makes a contributor, whatever the flag says. With RG
    // empty, the flag chooses between non-contributor and exempt.
    if (cnpj && !nfv::texto(cliente, QStringLiteral("RG")).isEmpty()) {
        dest.indIEDest = TindIEDest::inContribuinte;
        dest.IE = ie;
    } else if (cnpj) {
        dest.indIEDest = naoContribuinte ? TindIEDest::inNaoContribuinte : TindIEDest::inIsento;
        // Cleared so that an exempt or non-contributing customer carries no state registration,
        // even if aNFe already held one.
        dest.IE.clear();
    } else if (naoContribuinte) {
        dest.indIEDest = TindIEDest::inNaoContribuinte;
        dest.IE.clear();
    } else {
        dest.indIEDest = TindIEDest::inContribuinte;
        dest.IE = ie;
    }
}
