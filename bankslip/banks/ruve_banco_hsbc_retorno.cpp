// HSBC's return readers: CNAB 400 of both products, told apart by the header, and CNAB 240 with segments T
// and U. Each file is read whole, and checked against the account, before anything of it is applied.
#include "bankslip/banks/ruve_banco_hsbc.h"
#include "bankslip/banks/ruve_banco_hsbc_records.h"
#include "bankslip/banks/ruve_bancos_motivos400.h"
#include "bankslip/banks/ruve_bancos_retorno400.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_generic_records.h"
#include "bankslip/cnab_retorno240.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

namespace talvex::bankslip {
namespace {

// Both header readers call this as soon as the list has too few lines. The message promises that
// nothing was read or posted, so it may be raised only before the boleto is changed. It never
// returns, so the callers go straight on to index the lines they have just counted.
[[noreturn]] void hsbcTruncado(const QString& arquivo) {
    throw ERUVeBoleto(QStringLiteral("Arquivo de retorno %1 truncado: falta o trailer.\r\n"
                                     "Nada do arquivo foi lido nem lançado.")
                          .arg(arquivo));
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

void TRUVeBancoHSBC::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    // QStringList::value gives an empty string when the list is empty, where at(0) would be out of
    // range. An empty file therefore reaches this bank check and not an invalid index.
    if (integerOr(generic::bancoRetorno400(ARetorno.value(0)), -1) != 399)
        throw ERUVeException(comp->NomeArqRetorno + QStringLiteral(" não é um arquivo de retorno do ") +
                             Nome());
    // The registration type and number are taken from the second line, so at(1) below needs two
    // lines at least.
    if (ARetorno.size() < 2)
        hsbcTruncado(comp->NomeArqRetorno);
    const CnabRecordReader header(hsbc::retornoHeader(), ARetorno.at(0), 1);
    const bool cnr = header.trimmed("servico") == QLatin1String("COBRANCA CNR");
    // LerDetalheRetorno400 reads this flag to choose its fields, so the header has to be read
    // before the first detail of the same file.
    m_retornoCnr = cnr;
    const QString nome = header.trimmed("nomeCedente");
    const QString codigo = header.text("codigoCedente");
    const QString agencia = header.trimmed("agencia");
    const QString conta = header.trimmed("conta");
    const QString contaDigito = header.text("contaDigito");
    const CnabRecordReader primeira(generic::inscricaoDetalhe400(), ARetorno.at(1), 2);
    const QString tipoInscricao = primeira.text("tipoInscricao");
    // Type 11 is a CPF and keeps the last 11 characters of the field, dropping the padding in
    // front; type 14 is a CNPJ and keeps the field whole. Another type leaves the number empty,
    // which skips the comparison below and passes no number on to the assignor.
    const QString inscricao = tipoInscricao == QLatin1String("11")   ? primeira.text("inscricao").right(11)
                              : tipoInscricao == QLatin1String("14") ? primeira.text("inscricao")
                                                                     : QString();

    // The file is compared with the configured assignor only when the assignor is not to be taken
    // from the file itself. These checks throw before the first assignment to the boleto, so a
    // refused file leaves its number and dates as they were.
    if (!comp->LeCedenteRetorno) {
        if (!inscricao.isEmpty() && inscricao != onlyDigits(cedente->CNPJCPF()))
            talvex::bankslip::cnabRecusarOutraConta(QStringLiteral("CNPJ/CPF do beneficiário"), inscricao,
                                                    cedente->CNPJCPF());
        const QString codigoCedente = onlyDigits(cedente->CodigoCedente);
        // Compared as numbers, so leading zeros don't matter: 00123 matches 123. The agency below
        // is compared as text, where 0123 and 123 differ.
        if (integerOr(codigo, -1) != integerOr(codigoCedente, -1))
            throw ERUVeException(
                QStringLiteral("Cedente do arquivo inválido\r\r Informado = %1\rEsperado = %2")
                    .arg(codigoCedente, codigo));
        const QString agenciaCedente = onlyDigits(cedente->Agencia());
        if (agencia != agenciaCedente)
            throw ERUVeException(
                QStringLiteral("Agencia do arquivo inválido\r\r Informado = %1\rEsperado = %2")
                    .arg(agenciaCedente, agencia));
        if (integerOr(conta, -1) != integerOr(cedente->Conta(), -1))
            throw ERUVeException(QStringLiteral("Conta do arquivo inválido\r\r Informado = %1\rEsperado = %2")
                                     .arg(integerOr(cedente->Conta(), -1))
                                     .arg(integerOr(conta, -1)));
    }

    comp->NumeroArquivo = int(header.integer("numeroArquivo"));
    // An invalid date leaves the value the boleto already has, here and for the credit date.
    if (header.date("dataArquivo").isValid())
        comp->DataArquivo = header.date("dataArquivo");
    // In a CNR file the credit date comes with each title, and LerDetalheRetorno400 takes it from
    // there.
    if (!cnr && header.date("dataCredito").isValid())
        comp->DataCreditoLanc = header.date("dataCredito");
    // The registration number is passed as nullopt for a CNR file or an unknown type, which keeps
    // "not given" apart from an empty number.
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno({tipoInscricao == QLatin1String("11"), nome,
                               !cnr && !inscricao.isEmpty() ? std::optional(inscricao) : std::nullopt,
                               agencia, QString(), conta, contaDigito},
                              {.tipoDepois = true, .tolerante = true});
}

void TRUVeBancoHSBC::LerDetalheRetorno400(TRUVeTitulo* t, const CnabRecordReader& r) {
    const CnabRecordLayout& detalhe = hsbc::retornoDetalhe();
    // The field checks come before the first setter, so a record refused by one of them leaves the
    // title untouched. The credit date is checked for CNR alone, because the other product doesn't
    // read it from the detail.
    conferirCampos(r, detalhe, {"ocorrencia", "dataOcorrencia", "vencimento"});
    if (m_retornoCnr)
        conferirCampos(r, detalhe, {"dataCredito"});
    conferirCampos(r, detalhe,
                   {"valor", "despesaCobranca", "abatimento", "desconto", "valorRecebido", "juros"});
    const QString numeroDocumento = r.text("numeroDocumento");
    // A CSB number carries the agreement, the title's five digits and its digit: the title is its five.
    t->SeuNumero = m_retornoCnr ? numeroDocumento.left(6) : r.text("seuNumero");
    t->SetCarteira(r.text("carteira"));
    t->SetNossoNumero(m_retornoCnr ? r.text("nossoNumeroCnr") : r.text("nossoNumeroCsb"));
    // For the other product the date is a null QDate, so the branch is skipped and the title keeps
    // its credit date.
    if (const QDate c = m_retornoCnr ? r.date("dataCredito") : QDate(); c.isValid())
        t->DataCredito = c;
    const int ocorrencia = TomarOcorrenciaDoRetorno(t, r);
    t->DataOcorrencia = r.date("dataOcorrencia");
    t->NumeroDocumento = numeroDocumento;
    if (const QDate v = r.date("vencimento"); v.isValid())
        t->SetVencimento(v);
    t->SetValorDocumento(r.currency("valor"));
    LerQuantiasRetorno(t, r, {"despesaCobranca", "abatimento", "desconto", "valorRecebido", "juros"});
    // These three amounts are not read from this record. Resetting them keeps values from an
    // earlier use of the title from being mixed with the ones just read.
    t->ValorIOF = Currency();
    t->ValorOutrosCreditos = Currency();
    t->ValorOutrasDespesas = Currency();
    // The lambda holds the title by reference and looks up each reason under its
    // OcorrenciaOriginal type, so TomarOcorrenciaDoRetorno has to run first.
    lerMotivosRetorno400(t, ocorrencia, r.text("motivos"), r.text("confirmacaoProtesto"),
                         [&](const QString& codigo) {
                             return CodMotivoRejeicaoToDescricao(t->OcorrenciaOriginal.Tipo, codigo);
                         });
}

void TRUVeBancoHSBC::LerHeaderRetorno240(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    if (ARetorno.value(0).left(3) != QLatin1String("399"))
        throw ERUVeException(comp->NomeArqRetorno + QStringLiteral(" não é um arquivo de retorno do ") +
                             Nome());
    // The file header and the lot header are read by position, and a third line has to follow
    // them.
    if (ARetorno.size() < 3)
        hsbcTruncado(comp->NomeArqRetorno);
    const CnabRecordReader header(hsbc::retornoHeaderArquivo240(), ARetorno.at(0), 1);
    const CnabRecordReader lote(hsbc::retornoHeaderLote240(), ARetorno.at(1), 2);
    const QString agencia = header.trimmed("agencia");
    const QString conta = header.trimmed("conta");
    const QString contaDigito = header.text("contaDigito");
    // The configured assignor's type decides how the number is put together: a company joins both
    // fields and keeps the last 14 characters, while a person uses inscricaoCpf alone.
    const QString inscricao =
        cedente->TipoInscricao == TRUVePessoaCedente::pJuridica
            ? (lote.text("inscricaoInicio") + lote.text("inscricaoCpf")).trimmed().right(14)
            : lote.trimmed("inscricaoCpf");
    // Runs before the boleto is assigned anything, so a mismatch raised here leaves it unchanged.
    ValidarDadosRetorno(agencia, conta + contaDigito, inscricao, true);

    comp->NumeroArquivo = int(header.integer("numeroArquivo"));
    if (header.date("dataArquivo").isValid())
        comp->DataArquivo = header.date("dataArquivo");
    if (lote.date("dataCredito").isValid())
        comp->DataCreditoLanc = lote.date("dataCredito");
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno({lote.text("tipoInscricao") == QLatin1String("1"),
                               header.trimmed("nomeCedente"), inscricao, agencia, QStringLiteral("0"), conta,
                               contaDigito, conta + contaDigito},
                              {.tipoDepois = true, .tolerante = true});
}

void TRUVeBancoHSBC::LerSegmentoTRetorno240(TRUVeTitulo* t, const CnabRecordReader& r) {
    TomarOcorrenciaDoRetorno(t, r);
    t->SetCarteira(r.text("carteira"));
    t->SetNossoNumero(r.text("nossoNumero"));
    const QString documento = r.text("numeroDocumento");
    t->SeuNumero = documento.trimmed();
    t->NumeroDocumento = documento;
    if (const QDate vencimento = r.date("vencimento"); vencimento.isValid())
        t->SetVencimento(vencimento);
    t->SetValorDocumento(r.currency("valor"));
    // The paying bank left as zeros is HSBC itself.
    const qint64 banco = integerOr(r.text("bancoCobrador"), -1);
    // Zeros become 399, another number is kept, and unreadable text stays -1, so it isn't mistaken
    // for HSBC.
    t->Liquidacao.Banco = int(banco == 0 ? 399 : banco);
    t->Liquidacao.Agencia = r.text("agenciaCobradora");
    // Segment T fills neither of these here, so what an earlier reading left is cleared.
    t->Liquidacao.Origem.clear();
    t->Liquidacao.FormaPagto.clear();
    t->ValorDespesaCobranca = r.currency("tarifa");
    // The reasons field is used twice: kept whole as the settlement code, then split into separate
    // reasons by LerMotivosRetorno.
    t->CodigoLiquidacao = r.text("motivos");
    LerMotivosRetorno(t, r.view("motivos"), MotivoRetorno::Texto);
}
