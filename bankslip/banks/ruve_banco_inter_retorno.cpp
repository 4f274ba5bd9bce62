// Banco Inter: the CNAB 400 return reader.
#include "bankslip/banks/ruve_banco_inter.h"

#include "bankslip/banks/ruve_banco_inter_registros.h"
#include "bankslip/banks/ruve_bancos_bs2_vortx_tabelas.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <vector>

using namespace talvex::bankslip;
using O = TRUVeTipoOcorrencia;

// Reads the bank's CNAB 400 return into the slip component and its titles. The header step leaves
// the file date in DataArquivo and the beneficiary name in m_nomeRetorno, which the detail step
// copies to the assignor when LeCedenteRetorno is on, so the header has to be read first. With
// LeCedenteRetorno off, a detail must match the configured branch and account, or an exception
// stops the reading before that title is filled.
void TRUVeBancoInter::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    const CnabRecordReader header =
        HeaderDoRetorno(inter::retornoHeader400(), ARetorno, RecusaBanco::PeloArquivo);
    m_nomeRetorno = header.trimmed("nomeCedente");
    comp->DataArquivo = header.date("dataArquivo");
}

void TRUVeBancoInter::LerDetalheRetorno400(TRUVeTitulo* titulo, const CnabRecordReader& r) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    // Every title's agency and account must be the configured ones, unless the user asked to take them
    // from the file.
    if (!comp->LeCedenteRetorno) {
        const QString agencia = r.trimmed("agencia");
        const QString conta = r.trimmed("conta");
        if (r.integer("agencia") != integerOrZero(onlyDigits(cedente->Agencia())))
            throw ECnabCampoInvalido::OutraConta(
                r.lineNumber(), QStringLiteral("agência do beneficiário"), agencia,
                QStringLiteral("não é a da conta escolhida (%1)").arg(cedente->Agencia()));
        // Compared as numbers, over account and check digit joined: account 12345 with digit 6
        // becomes 123456 and matches a field holding 0000123456. Punctuation in the configured
        // values does not count.
        if (r.integer("conta") !=
            integerOrZero(onlyDigits(cedente->Conta()) + onlyDigits(cedente->ContaDigito)))
            throw ECnabCampoInvalido::OutraConta(r.lineNumber(), QStringLiteral("conta do beneficiário"),
                                                 conta,
                                                 QStringLiteral("não é a da conta escolhida (%1-%2)")
                                                     .arg(cedente->Conta(), cedente->ContaDigito));
    }
    if (comp->LeCedenteRetorno) {
        cedente->Nome = m_nomeRetorno;
        titulo->SetCarteira(r.text("carteiraCedente"));
        cedente->SetAgencia(r.text("agencia"));
        cedente->SetConta(r.text("conta"));
    }
    titulo->SeuNumero = r.text("seuNumero");
    titulo->NumeroDocumento = r.text("numeroDocumento");
    titulo->SetCarteira(r.text("carteira"));
    TomarOcorrenciaDoRetorno(titulo, r, CodigoOcorrencia::Lido);
    // Depends on the occurrence taken just above. The motives go in as the text of the field, with
    // no lookup of a description.
    if (titulo->OcorrenciaOriginal.Tipo == O::toRetornoRegistroRecusado)
        titulo->DescricaoMotivoRejeicaoComando << r.text("motivos");
    titulo->DataOcorrencia = r.date("dataOcorrencia");
    titulo->EspecieDoc = QStringLiteral("DM");
    // A zero field leaves the due date the title already had.
    if (r.integer("vencimento") != 0)
        titulo->SetVencimento(r.date("vencimento"));
    titulo->SetValorDocumento(Currency(r.amount("valor")));
    titulo->ValorRecebido = Currency(r.amount("valorRecebido"));
    // Tests the wallet just read, so it must stay after SetCarteira. With 01234567890 in the
    // field, wallet 112 or the full-number option keeps the 11 digits; otherwise the number
    // becomes 0123456789.
    const bool completo = comp->LerNossoNumeroCompleto || titulo->Carteira() == QLatin1String("112");
    titulo->SetNossoNumero(r.text("nossoNumero").left(completo ? 11 : 10));
    titulo->Sacado().NomeSacado = r.text("nomeSacado");
    titulo->Sacado().CNPJCPF = r.trimmed("inscricaoSacado");
    if (r.integer("dataCredito") != 0)
        titulo->DataCredito = r.date("dataCredito");
}
