// Banestes: the CNAB 240 and CNAB 400 return readers.
#include "bankslip/banks/ruve_banco_banestes.h"

#include "bankslip/banks/ruve_banco_banestes_records.h"
#include "bankslip/banks/ruve_bancos_asbace.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

using namespace talvex::bankslip;

// Reads and checks everything before it changes anything: the bank, the registered identity, the
// account and every lot header are verified first, so a refused file leaves the assignor and
// DataArquivo as they were.
void TRUVeBancoBanestes::LerHeaderRetorno240(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    if (ARetorno.isEmpty())
        throw ERUVeBoleto(comp->NomeArqRetorno + QStringLiteral(" está vazio."));
    const CnabRecordReader header(cnab240::headerArquivo(), ARetorno.at(0), 1);
    if (header.integer("banco", -1) != Numero())
        throw ERUVeBoleto(comp->NomeArqRetorno + QStringLiteral(" não é um arquivo do ") + Nome());
    const bool fisica = header.text("tipoInscricao") == QLatin1String("1");
    // The CNAB field is 14 digits wide, so a person's 11-digit number arrives with zeros in front:
    // "00012345678909" becomes "12345678909".
    const QString inscricao = fisica ? header.text("inscricao").right(11) : header.text("inscricao");
    const qint64 conta = header.integer("conta");
    TRUVeCedente* cedente = comp->Cedente();
    // The file must belong to the configured assignor unless its data is to be taken from the
    // file. Both comparisons are numeric, so leading zeros don't matter, and the isEmpty tests
    // stop an unset value, which converts to 0, from matching a field of zeros.
    if (!comp->LeCedenteRetorno) {
        const QString nossoCnpj = onlyDigits(cedente->CNPJCPF());
        const QString nossaConta = onlyDigits(cedente->Conta());
        if (nossoCnpj.isEmpty() || header.integer("inscricao") != nossoCnpj.toLongLong())
            talvex::bankslip::cnabRecusarOutraConta(QStringLiteral("CNPJ/CPF do beneficiário"),
                                                    header.trimmed("inscricao"), cedente->CNPJCPF());
        if (nossaConta.isEmpty() || conta != nossaConta.toLongLong())
            throw ERUVeBoleto(QStringLiteral("Conta do arquivo inválida."));
    }
    const QDate dataArquivo = header.date("dataGeracao");

    // Skips the first and last lines, the file's own header and trailer. The record reader gets i
    // + 1 because its line numbers start at 1, as in the header call above.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i)
        if (cnab240::tipoRegistroDe(ARetorno.at(i)) == QLatin1Char('1') &&
            CnabRecordReader(cnab240::headerLote(), ARetorno.at(i), int(i + 1)).view("operacao") != u"T")
            throw ERUVeBoleto(comp->NomeArqRetorno + QStringLiteral(" não é um arquivo de retorno."));

    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno({fisica, header.text("nomeEmpresa"), inscricao, std::nullopt, std::nullopt,
                               QString::number(conta)});
    // An unreadable date keeps the previous DataArquivo. Segment U falls back on this value, so
    // the header has to be read before the titles.
    if (dataArquivo.isValid())
        comp->DataArquivo = dataArquivo;
}

// The kind of document is checked before the title is touched: a blank passes, while "0A" is
// refused with its line number because stripping non-digits changes it.
void TRUVeBancoBanestes::LerSegmentoTRetorno240(TRUVeTitulo* titulo, const CnabRecordReader& t) {
    const QString especieLida = t.trimmed("especie");
    if (!especieLida.isEmpty() && onlyDigits(especieLida) != especieLida)
        throw ECnabCampoInvalido(t.lineNumber(), QStringLiteral("especie"), especieLida,
                                 QStringLiteral("a espécie do título é um número"));
    TomarOcorrenciaDoRetorno(titulo, t);
    titulo->SetNossoNumero(t.text("nossoNumero"));
    titulo->SetCarteira(t.text("carteira"));
    titulo->NumeroDocumento = t.text("numeroDocumento");
    // A due date the bank left blank stays unset: the file's date is no due date.
    if (t.date("vencimento").isValid())
        titulo->SetVencimento(t.date("vencimento"));
    titulo->SetValorDocumento(t.currency("valor"));
    titulo->SeuNumero = t.text("seuNumero");
    titulo->ValorDespesaCobranca = t.currency("tarifa");
    const QString pessoa = t.text("tipoInscricaoPagador");
    TRUVeSacado& sacado = titulo->Sacado();
    sacado.Pessoa = pessoa == QLatin1String("1")   ? TRUVePessoa::pFisica
                    : pessoa == QLatin1String("2") ? TRUVePessoa::pJuridica
                                                   : TRUVePessoa::pOutras;
    // Keeps the rightmost 11 digits for a person and 14 for a company, dropping the padding on the
    // left; for other kinds the length is unknown, so the field is only trimmed.
    const QString inscricaoPagador = t.text("inscricaoPagador");
    sacado.CNPJCPF = sacado.Pessoa == TRUVePessoa::pFisica     ? inscricaoPagador.right(11)
                     : sacado.Pessoa == TRUVePessoa::pJuridica ? inscricaoPagador.right(14)
                                                               : inscricaoPagador.trimmed();
    sacado.NomeSacado = t.text("nomePagador");
    LerMotivosRetorno(titulo, t.view("motivos"), MotivoRetorno::Numero);
    // Code 32 is resolved here as BDP; other codes go to the ASBACE table, a blank one as 0.
    const qint64 especie = integerOrZero(t.text("especie"));
    titulo->EspecieDoc = especie == 32 ? QStringLiteral("BDP") : asbace::especieDoCodigo240(especie);
}

void TRUVeBancoBanestes::LerSegmentoURetorno240(TRUVeTitulo* titulo, const CnabRecordReader& u) {
    LerValoresSegmentoU(titulo, u);
    // Runs after the segment's values are read, so the file's date only fills a gap and never
    // replaces a valid occurrence date.
    if (!titulo->DataOcorrencia.isValid())
        titulo->DataOcorrencia = boleto()->DataArquivo;
}

void TRUVeBancoBanestes::LerHeaderRetorno400(const QStringList& ARetorno) {
    asbace::lerHeaderRetorno400(*boleto(), *this, ARetorno, conta400());
}

void TRUVeBancoBanestes::LerDetalheRetorno400(TRUVeTitulo* ATitulo, const CnabRecordReader& ADetalhe) {
    asbace::lerDetalheRetorno400(*this, ATitulo, ADetalhe, 5, true);
}
