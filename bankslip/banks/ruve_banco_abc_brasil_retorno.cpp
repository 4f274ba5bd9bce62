// Banco ABC Brasil: the CNAB 240 and CNAB 400 return readers.
#include "bankslip/banks/ruve_banco_abc_brasil.h"

#include "bankslip/banks/ruve_banco_abc_brasil_records.h"
#include "bankslip/banks/ruve_bancos_retorno400.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/cnab_retorno240.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <vector>

namespace talvex::bankslip {
namespace {
using O = TRUVeTipoOcorrencia;

// Takes a zero-based line index and adds one for the message, so callers pass r.lineNumber() - 1
// and the user reads the reader's own line number: index 4 prints as "linha 5".
QString abcRetornoErro(const QString& arquivo, qsizetype linha, const QString& motivo) {
    return QStringLiteral("Arquivo de retorno %1, linha %2: %3.\r\nNada do "
                          "arquivo foi lido nem lançado.")
        .arg(arquivo)
        .arg(linha + 1)
        .arg(motivo);
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// The registration check and the typed reads of date and file number come before the first write
// to the beneficiary, so a header refused at those steps leaves the registered beneficiary as it
// was.
void TRUVeBancoABCBrasil::LerHeaderRetorno240(const QStringList& ARetorno) {
    const CnabRecordReader header = HeaderDoRetorno(cnab240::headerArquivo(), ARetorno);
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    // Keeps the last 14 digits, the length of a CNPJ. A 15-digit field loses its leading digit,
    // and a shorter one comes back whole.
    const QString inscricao = cnabDigitosLidos(header, "inscricao").right(14);
    ChecarInscricaoDoRetorno(inscricao);
    const ArquivoRetorno arquivo{header.date("dataGeracao"), int(header.integer("numeroArquivo"))};

    // Only with LeCedenteRetorno set does the file overwrite the beneficiary; otherwise the
    // registered data stays.
    if (comp->LeCedenteRetorno) {
        cedente->Nome = header.text("nomeEmpresa");
        cedente->CodigoCedente = header.text("convenio");
        cedente->SetCNPJCPF(inscricao);
        // Only 1 means a person; any other value, zero included, becomes a company.
        cedente->TipoInscricao = header.integer("tipoInscricao") == 1 ? TRUVePessoaCedente::pFisica
                                                                      : TRUVePessoaCedente::pJuridica;
    }
    // Stands outside the condition, so the file's date and number are taken whether or not the
    // beneficiary is read from the file.
    TomarArquivoDoRetorno(arquivo);
}

void TRUVeBancoABCBrasil::LerSegmentoTRetorno240(TRUVeTitulo* t, const CnabRecordReader& r) {
    const QString nosso = r.trimmed("nossoNumero");
    // Dropping the non-digits must not change the length: "12A4" shrinks from 4 to 3 and is
    // refused. An empty number compares 0 with 0 and passes.
    if (onlyDigits(nosso).size() != nosso.size())
        throw ERUVeBoleto(abcRetornoErro(
            boleto()->NomeArqRetorno, r.lineNumber() - 1,
            QStringLiteral("posições 47 a 56, o nosso número \"%1\" não é um número").arg(nosso)));
    t->SetNossoNumero(nosso);
    t->SeuNumero = r.text("numeroDocumento");
    t->NumeroDocumento = r.text("numeroDocumento");
    t->SetCarteira(r.text("carteira"));
    t->SetValorDocumento(r.currency("valor"));
    t->ValorDespesaCobranca = r.currency("tarifa");
    // A blank or invalid date leaves the title's due date untouched.
    if (r.date("vencimento").isValid())
        t->SetVencimento(r.date("vencimento"));
    t->Sacado().Pessoa =
        r.text("tipoInscricaoPagador") == QLatin1String("1") ? TRUVePessoa::pFisica : TRUVePessoa::pJuridica;
    t->Sacado().CNPJCPF = r.trimmed("inscricaoPagador");
    t->Sacado().NomeSacado = r.trimmed("nomePagador");
    // Has to run before the motives are read, since the branch below depends on the occurrence
    // type now held by the title.
    TomarOcorrenciaDoRetorno(t, r);
    const O tipo = t->OcorrenciaOriginal.Tipo;
    const QString motivos = r.text("motivos");
    // For this type the first eight characters are one value, not a list of motive codes, so they
    // go unsplit and untranslated into both lists, which stay the same length. Codes 37 and 53
    // both lead here under CNAB 240.
    if (tipo == O::toRetornoTituloDDARecusadoCIP) {
        t->MotivoRejeicaoComando << motivos.left(8);
        t->DescricaoMotivoRejeicaoComando << motivos.left(8);
    } else {
        LerMotivosRetorno(t, motivos, MotivoRetorno::Texto, true);
    }
}

void TRUVeBancoABCBrasil::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const CnabRecordReader header = HeaderDoRetorno(cnab400::headerRetorno(), ARetorno);
    const QDate dataArquivo = header.date("dataGravacao");

    // The beneficiary code and registration come from the file's second line, the first detail.
    // value(1) gives an empty string when the list has no such line, where indexing would be out
    // of range.
    const CnabRecordReader primeira(abcBrasil::retornoDetalhe400(), ARetorno.value(1), 2);
    const QString codigoArquivo = primeira.text("codigoCedente");
    // Compared as trimmed text, not as numbers: outer blanks don't matter, but "00123" and "123"
    // differ. With LeCedenteRetorno set the check is skipped, because the code is about to be
    // taken from the file.
    if (!comp->LeCedenteRetorno && cedente->CodigoCedente.trimmed() != codigoArquivo.trimmed())
        talvex::bankslip::cnabRecusarOutraConta(QStringLiteral("código do beneficiário"),
                                                codigoArquivo.trimmed(), cedente->CodigoCedente, 2);
    if (dataArquivo.isValid())
        comp->DataArquivo = dataArquivo;
    if (comp->LeCedenteRetorno) {
        cedente->Nome = header.trimmed("nomeEmpresa");
        cedente->SetCNPJCPF(primeira.trimmed("inscricao"));
        cedente->CodigoCedente = codigoArquivo.trimmed();
        cedente->TipoInscricao = primeira.text("tipoInscricao").trimmed().toInt() == 1
                                     ? TRUVePessoaCedente::pFisica
                                     : TRUVePessoaCedente::pJuridica;
    }
}

void TRUVeBancoABCBrasil::LerDetalheRetorno400(TRUVeTitulo* t, const CnabRecordReader& r) {
    const QString& arquivo = boleto()->NomeArqRetorno;
    const int indice = r.lineNumber() - 1;
    // Checked first because the same character is later read as an integer for
    // TomarCaracteristicaDoRetorno.
    if (!r.view("caracteristica").at(0).isDigit())
        throw ERUVeBoleto(abcRetornoErro(arquivo, indice,
                                         QStringLiteral("posição 108, \"%1\" não é um dígito de "
                                                        "característica do título")
                                             .arg(r.text("caracteristica"))));
    const QString nosso = r.trimmed("nossoNumero");
    if (onlyDigits(nosso).size() != nosso.size())
        throw ERUVeBoleto(abcRetornoErro(
            arquivo, indice,
            QStringLiteral("posições 63 a 72, o nosso número \"%1\" não é um número").arg(nosso)));
    // Every value is read once before the title takes any, in the order the refusals name them.
    conferirCampos(r, *fpRetornoDetalhe400,
                   {"ocorrencia", "dataOcorrencia", "vencimento", "dataCredito", "valor", "despesaCobranca",
                    "iof", "abatimento", "desconto", "valorRecebido", "juros"});

    t->SeuNumero = r.text("seuNumero");
    t->SetNossoNumero(nosso);
    t->SetCarteira(r.text("carteira"));
    t->NumeroDocumento = r.text("numeroDocumento");
    TomarOcorrenciaDoRetorno(t, r);
    const O tipo = t->OcorrenciaOriginal.Tipo;
    // Motives are read for these refusal types only, and only from the first six characters, room
    // for three two-character codes.
    if (tipo == O::toRetornoBaixaRejeitada || tipo == O::toRetornoInstrucaoRejeitada ||
        tipo == O::toRetornoRegistroRecusado)
        LerMotivosRetorno(t, r.view("motivos").left(6), MotivoRetorno::Texto, true);
    t->DataOcorrencia = r.date("dataOcorrencia");
    static const QHash<int, const char*> especies = {{1, "DM"}, {2, "NP"},  {3, "CH"},  {4, "LC"},  {5, "RC"},
                                                     {8, "AS"}, {12, "DS"}, {31, "CC"}, {99, "OUT"}};
    bool ok = false;
    const int especie = r.text("especie").trimmed().toInt(&ok);
    // A code that is no number or not in the map leaves EspecieDoc as it was; "01" converts to 1
    // and gives "DM".
    if (ok && especies.contains(especie))
        t->EspecieDoc = QString::fromLatin1(especies.value(especie));
    TomarCaracteristicaDoRetorno(t, int(r.integer("caracteristica")), 4);
    if (r.date("vencimento").isValid())
        t->SetVencimento(r.date("vencimento"));
    t->SetValorDocumento(r.currency("valor"));
    // These names also stand in the conferirCampos list above. A field added only here would first
    // be read when the title is already partly filled.
    LerQuantiasRetorno(t, r, {"despesaCobranca", "iof", "abatimento", "desconto", "valorRecebido", "juros"});
    if (r.date("dataCredito").isValid())
        t->DataCredito = r.date("dataCredito");
}
