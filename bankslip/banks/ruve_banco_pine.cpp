// Banco Pine, its own slips and those collected through Bradesco: digits, barcodes, printed fields, the CNAB
// 400 remittance with its message, guarantor and invoice records, and the return.
#include "bankslip/banks/ruve_banco_pine.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_fibra_records.h"
#include "bankslip/banks/ruve_banco_pine_registros.h"
#include "bankslip/banks/ruve_bancos_movimentos.h"
#include "bankslip/banks/ruve_bancos_prazos.h"
#include "bankslip/banks/ruve_bancos_retorno400.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_remessa_registro.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <cmath>
#include <optional>

TALVEX_BANCO(cobBancoPine, TRUVeBancoPine);
TALVEX_BANCO(cobBancoPineBradesco, TRUVeBancoPineBradesco);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBancoPine, 0, "01 02 03 06 08 09 10 12 13 14 15 16 19 20 22 23 24 28 40 43 96 97");
TALVEX_BANCO_OCORRENCIAS(cobBancoPineBradesco, 0, "01 02 03 06 08 09 10 12 13 14 15 16 19 20 22 23 24 28 40 43 96 97");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// Used in both directions: CompletarDetalhe400 looks up the code by letters, and
// pineEspecieRetorno scans the values for the letters. Each code must stay unique, or the reverse
// lookup would depend on the hash's iteration order.
const QHash<QString, const char*>& pineEspecies() {
    static const QHash<QString, const char*> t = {
        {QStringLiteral("DM"), "01"}, {QStringLiteral("NP"), "02"}, {QStringLiteral("CH"), "03"},
        {QStringLiteral("LC"), "04"}, {QStringLiteral("RE"), "05"}, {QStringLiteral("AS"), "08"},
        {QStringLiteral("DS"), "12"}, {QStringLiteral("CD"), "31"}, {QStringLiteral("OU"), "99"},
    };
    return t;
}

// Codes are compared as numbers, so 1 matches the table's "01" and gives "DM", and 12 gives "DS".
// A code with no row, 0 included, becomes "OU".
QString pineEspecieRetorno(qint64 codigo) {
    for (auto it = pineEspecies().constBegin(); it != pineEspecies().constEnd(); ++it)
        if (integerOrZero(QString::fromLatin1(it.value())) == codigo)
            return it.key();
    return QStringLiteral("OU");
}

// With instruction 94 the detail carries the message's first line where it would name the guarantor.
bool pineMensagemNoDetalhe(TRUVeTitulo* ATitulo) {
    // CompletarDetalhe400 and RegistrosSeguintes400 both ask this question. They must get the same
    // answer, or the message's first line would be sent twice or not at all.
    return ATitulo->Instrucao1 == QLatin1String("94") || ATitulo->Instrucao2 == QLatin1String("94");
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

TRUVeBancoPine::TRUVeBancoPine(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    // The movement, return and motive tables are handed over as pointers for the base class to
    // work from. TRUVeBancoPineBradesco inherits all of them through this constructor, so a change
    // here affects both kinds of slip.
    fpMovimentos400 = &movimentos::naoProtestar400();
    fpRecusaRemessa240 = QStringLiteral("O Banco Pine recebe remessas somente no layout CNAB 400.");
    fpRetornoDetalhe400 = &pine::detalheRetorno();
    Identificar({.numero = 643, .digito = 2, .nome = "Pine", .tamanhoConta = 6});
    Identificar({.tamanhoCarteira = 3});
    fpOcorrenciasRetorno = &pine::tabelaOcorrencias();
    fpMotivosRejeicao = &pine::tabelaMotivos();
    // Static because fpTabelas400 keeps its address after the constructor returns; a local object
    // would leave that pointer dangling.
    static const Tabelas400 tabelas400{&pine::header400(), &pine::detalhe400(), nullptr, false,
                                       &fibra::maiusculasMenosNotas};
    fpTabelas400 = &tabelas400;
    fpCampoNossoNumero = CampoNossoNumero::NumeroDigito;
    fpCampoCodigoCedente = CampoCodigoCedente::AgenciaCodigo;
    fpLocalPagamento =
        QStringLiteral("Canais eletrônicos, agências ou correspondentes bancários de todo o BRASIL");
}

// Every value other than tbCliEmite counts as issue by the bank. MontarNossoNumeroRemessa and
// DefineTipoEmissao both rely on this test, so the number sent and the issue code in the same
// detail agree.
bool TRUVeBancoPine::BancoEmite() const {
    return boleto()->Cedente()->ResponEmissao != TRUVeResponEmissao::tbCliEmite;
}

QString TRUVeBancoPine::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    return modulo10PesosDoisUm(boleto()->Cedente()->Agencia() + RUVeTitulo->Carteira() +
                               RUVeTitulo->NossoNumero());
}

// With a ten-digit number the parts add up to the 25 positions of a barcode's free field: 4 of
// agency, 3 of wallet, 7 of Operacao, 10 of number and 1 check digit. Wallet and number go in
// unpadded, so a shorter one would shift everything after it.
QString TRUVeBancoPine::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    return fitLeft(onlyDigits(c->Agencia()), 4).left(4) + RUVeTitulo->Carteira() +
           fitLeft(c->Operacao.right(7), 7) + RUVeTitulo->NossoNumero() +
           CalcularDigitoVerificador(RUVeTitulo);
}

// The result must fill the 27 positions of the detail's nossoNumero: 11 for the number and its
// digit, then 16 blanks. When the bank issues the slip, the title's own number is not sent and
// eleven zeros take its place.
QString TRUVeBancoPine::MontarNossoNumeroRemessa(TRUVeTitulo* RUVeTitulo) {
    const QString numero = BancoEmite() ? QString(11, QLatin1Char('0'))
                                        : RUVeTitulo->NossoNumero() + CalcularDigitoVerificador(RUVeTitulo);
    return numero + QString(16, QLatin1Char(' '));
}

QString TRUVeBancoPine::DefineTipoEmissao(TRUVeTitulo*) {
    return BancoEmite() ? QStringLiteral("1") : QStringLiteral("D");
}

// Adds Pine's own fields to a detail that is already under way. The species and state checks throw
// before the first set, so a title they refuse has none of these fields written.
void TRUVeBancoPine::CompletarDetalhe400(TRUVeTitulo* RUVeTitulo, CnabRecordWriter& w) {
    const TRUVeSacado& s = RUVeTitulo->Sacado();
    const QDate& venc = RUVeTitulo->Vencimento();
    const QString titulo = tituloNaRecusa(RUVeTitulo);
    // Both terms are counted in days from the due date and go into two-position fields, which hold
    // 99 at most. That is why long terms are passed to recusarPrazoLongo before the record is
    // filled.
    const qint64 diasMulta = diasAposVencimento(venc, RUVeTitulo->DataMulta);
    const qint64 diasProtesto = diasAposVencimento(venc, RUVeTitulo->DataProtesto());
    recusarPrazoLongo(RUVeTitulo, diasProtesto, "protesto", QStringLiteral("Banco Pine"));
    recusarPrazoLongo(RUVeTitulo, diasMulta, "multa", QStringLiteral("Banco Pine"));
    const QString especieDoc = RUVeTitulo->EspecieDoc.trimmed();
    // Letters in the table become their code, and anything else goes through as typed if it has
    // two characters. "DM" is sent as "01", "17" stays "17", and "XYZ" throws.
    const char* codigoEspecie = pineEspecies().value(especieDoc, nullptr);
    const QString especie = codigoEspecie ? QString::fromLatin1(codigoEspecie) : especieDoc;
    if (especie.size() != 2)
        throw ERUVeBoleto(
            QStringLiteral("Título %1: a espécie \"%2\" não tem código no Banco Pine; informe uma "
                           "espécie da tabela do banco ou um código de dois caracteres.")
                .arg(titulo, RUVeTitulo->EspecieDoc));
    if (s.UF.size() != 2)
        throw ERUVeBoleto(
            QStringLiteral("Título %1: a UF \"%2\" do sacado deve ter duas letras.").arg(titulo, s.UF));

    const bool multa = RUVeTitulo->PercentualMulta > 0;
    const bool multaFixa = multa && RUVeTitulo->CodigoMulta == TRUVeCodigoMulta::cmValorFixo;
    // A fixed fine is sent in cents and a percentage with four implied decimals: 5.50 as a fixed
    // value gives 550, while 2 percent gives 20000. Rounding comes before the cast because the
    // cast alone would cut a product that lands just under the whole number. Without a fine, both
    // code and value are zero.
    const qint64 valorMulta =
        multa ? qint64(std::nearbyint(RUVeTitulo->PercentualMulta * (multaFixa ? 100.0 : 10000.0))) : 0;
    const bool instrucao94 = pineMensagemNoDetalhe(RUVeTitulo);
    const QStringList& mensagem = RUVeTitulo->Mensagem;
    // With instruction 94 the field belongs to the message even when there is none: it is then
    // sent empty and does not fall back to the guarantor's name.
    const QString mensagemAvalista = instrucao94
                                         ? (mensagem.isEmpty() ? QString() : removeAccents(mensagem.first()))
                                         : s.SacadoAvalista.NomeAvalista;
    // A discount date is written only when there is also an amount; otherwise the record gets a
    // null date.
    const bool desconto = RUVeTitulo->ValorDesconto > Currency(0) && RUVeTitulo->DataDesconto.isValid();

    // The names must match fields of pine::detalhe400() or of the common detail it extends.
    // seuNumero falls back to the document number when the title has no SeuNumero.
    w.set("nossoNumero", MontarNossoNumeroRemessa(RUVeTitulo))
        .set("codigoMulta", !multa      ? "0"
                            : multaFixa ? "1"
                                        : "2")
        .setCount("valorMulta", valorMulta)
        .setCount("diasMulta", diasMulta)
        .set("emissao", DefineTipoEmissao(RUVeTitulo))
        .set("seuNumero",
             RUVeTitulo->SeuNumero.isEmpty() ? RUVeTitulo->NumeroDocumento : RUVeTitulo->SeuNumero)
        .setCount("banco", Numero())
        .set("especie", especie)
        .set("instrucao1", RUVeTitulo->Instrucao1.trimmed())
        .set("instrucao2", RUVeTitulo->Instrucao2.trimmed())
        .setDate("dataDesconto", desconto ? RUVeTitulo->DataDesconto : QDate())
        .set("tipoInscricaoSacado", s.Pessoa == TRUVePessoa::pFisica ? "01" : "02")
        .set("cep", onlyDigits(s.CEP))
        .set("mensagemAvalista", mensagemAvalista)
        .setCount("diasProtesto", diasProtesto);
}

void TRUVeBancoPine::RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                                           std::vector<CnabRecordWriter>& ARegistros) {
    // With instruction 94 the first line is in the detail already.
    fibra::acrescentarMensagem(ARegistros, ASequencial, ATitulo->Mensagem,
                               pineMensagemNoDetalhe(ATitulo) ? 1 : 0, &removeAccents);
    const TRUVeSacadoAvalista& a = ATitulo->Sacado().SacadoAvalista;
    // Slips collected through the correspondent get no guarantor record, and neither does a blank
    // name. For Pine's own slips this record still names the guarantor when instruction 94 has
    // given the detail's field to the message.
    if (!fCorrespondente && !a.NomeAvalista.trimmed().isEmpty())
        fibra::acrescentarAvalista(ARegistros, ASequencial, ATitulo,
                                   a.Pessoa == TRUVePessoa::pFisica ? QStringLiteral("01")
                                                                    : QStringLiteral("02"));
    fibra::acrescentarNotasFiscais(ARegistros, ASequencial, ATitulo);
}

void TRUVeBancoPine::LerNossoNumeroRetorno(const CnabRecordReader& ALinha, TRUVeTitulo* RUVeTitulo) {
    RUVeTitulo->SetNossoNumero(ALinha.text("nossoNumero"));
}

// The checks come first and the assignments last, so a file refused by a check leaves the file
// number, the file date and the assignor's registered data as this method found them.
void TRUVeBancoPine::LerHeaderRetorno400(const QStringList& ARetorno) {
    const CnabRecordReader header(pine::headerRetorno(), ARetorno.value(0), 1);
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    // Compared with the literal 643 and not with the bank's own number, because
    // TRUVeBancoPineBradesco identifies itself as 237 and reads this same return.
    if (header.integer("banco", -1) != 643)
        throw ERUVeBoleto(comp->NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do Banco Pine"));
    // The assignor's tax id is taken from the first detail, so that record is needed before the
    // header's data can be checked.
    const CnabRecordReader primeiro = PrimeiroDetalheRetorno400(pine::detalheRetorno(), ARetorno, 3, true);
    const QString codigoEmpresa = header.trimmed("codigoEmpresa");
    const bool fisica = integerOrZero(primeiro.text("tipoInscricao")) == 1;
    // The field has 14 positions and a CPF has 11 digits, so for a person the first three
    // positions are dropped. A company's CNPJ uses the full width.
    const QString inscricao = fisica ? primeiro.text("inscricao").right(11) : primeiro.text("inscricao");
    // The assignor is checked before any title exists; it is taken from the file only when asked.
    ValidarDadosRetorno(QString(), QString(), inscricao, false);
    // The company code is compared only when the registered assignor is to be kept; with
    // LeCedenteRetorno it is replaced by the file's code a few lines below.
    if (!comp->LeCedenteRetorno && codigoEmpresa != cedente->CodigoCedente.trimmed())
        talvex::bankslip::cnabRecusarOutraConta(QStringLiteral("código da empresa"), codigoEmpresa,
                                                cedente->CodigoCedente);

    comp->NumeroArquivo = int(header.integer("numeroArquivo"));
    comp->DataArquivo = header.date("dataGravacao");
    if (comp->LeCedenteRetorno) {
        cedente->TipoInscricao = fisica ? TRUVePessoaCedente::pFisica : TRUVePessoaCedente::pJuridica;
        tomarInscricaoDoRetorno(cedente, inscricao);
        cedente->CodigoCedente = codigoEmpresa;
        cedente->Nome = header.trimmed("nomeEmpresa");
    }
}

// Reads the fields shared by all occurrences first, then reads the same line again with one of two
// layouts, because the meaning of positions 386 to 391 depends on the occurrence.
void TRUVeBancoPine::LerDetalheRetorno400(TRUVeTitulo* titulo, const CnabRecordReader& d) {
    const QString& linha = d.line();
    titulo->NumeroDocumento = d.text("numeroDocumento");
    titulo->SeuNumero = d.text("seuNumero");
    titulo->SetCarteira(d.text("carteira"));
    titulo->EspecieDoc = pineEspecieRetorno(integerOrZero(d.text("especie")));
    LerNossoNumeroRetorno(d, titulo);
    const QString carac = d.text("caracTitulo");
    // A blank or any character other than 1, 2 or 3 is read as tcDireta.
    titulo->CaracTitulo = carac == QLatin1String("1")   ? TRUVeCaracTitulo::tcSimples
                          : carac == QLatin1String("2") ? TRUVeCaracTitulo::tcVinculada
                          : carac == QLatin1String("3") ? TRUVeCaracTitulo::tcCaucionada
                                                        : TRUVeCaracTitulo::tcDireta;
    titulo->SetValorDocumento(d.currency("valor"));
    titulo->ValorAbatimento = d.currency("abatimento");
    titulo->ValorDesconto = d.currency("desconto");
    titulo->ValorPago = d.currency("valorPago");
    titulo->ValorMoraJuros = d.amount("juros");
    // Interest is added on top of the paid amount: 100.00 paid with 2.50 of interest gives 102.50
    // received. ValorPago must therefore be set first.
    titulo->ValorRecebido = titulo->ValorPago + d.currency("juros");
    // An unreadable or blank due date leaves the title's present one in place.
    if (const QDate v = d.date("vencimento"); v.isValid())
        titulo->SetVencimento(v);
    const std::optional<int> codigo = LerOcorrenciaRetorno(titulo, d.text("ocorrencia"));
    titulo->DataOcorrencia = d.date("dataOcorrencia");
    // A refusal carries a fifth motive where another occurrence has its credit date.
    if (codigo && (*codigo == 3 || *codigo == 15 || *codigo == 16)) {
        // Occurrences 3, 15 and 16 are the ones for which the bank's motive table has groups. This
        // layout keeps motives 1 to 4 and adds the fifth at position 386.
        const CnabRecordReader r(pine::detalheRetornoRejeicao(), linha, d.lineNumber());
        for (const char* id : {"motivo1", "motivo2", "motivo3", "motivo4", "motivo5"}) {
            const QString motivo = r.text(id);
            // Blank or "00" motives are skipped without ending the loop, so a later one is still
            // read. Code and description are appended together, which keeps the two lists in step
            // by index.
            if (integerOrZero(motivo) <= 0)
                continue;
            titulo->MotivoRejeicaoComando.append(motivo);
            titulo->DescricaoMotivoRejeicaoComando.append(
                CodMotivoRejeicaoToDescricao(titulo->OcorrenciaOriginal.Tipo, motivo));
        }
    } else if (const QDate c =
                   CnabRecordReader(pine::detalheRetornoCredito(), linha, d.lineNumber()).date("dataCredito");
               c.isValid()) {
        // Reached for every occurrence but the three refusals, also when the code could not be
        // read. An invalid date leaves DataCredito untouched.
        titulo->DataCredito = c;
    }
}

// Through Bradesco.

TRUVeBancoPineBradesco::TRUVeBancoPineBradesco(TRUVeBanco* AOwner) : TRUVeBancoPine(AOwner) {
    // Pine's constructor has already run, so only what differs is set again here; its record,
    // occurrence and motive tables stay in force.
    Identificar({.numero = 237, .nome = "Bradesco"});
    fpNumeroCorrespondente = 643;
    Identificar({.tamanhoNossoNumero = 11, .tamanhoCarteira = 2});
    // Makes RegistrosSeguintes400 leave out the guarantor record.
    fCorrespondente = true;
    fpCampoNossoNumero = CampoNossoNumero::CarteiraNumeroDigito;
    fpCampoCodigoCedente = CampoCodigoCedente::AgenciaContaComDigitos;
    fpLocalPagamento = QStringLiteral("Pagável preferencialmente na Rede Bradesco ou Bradesco Expresso");
}

QString TRUVeBancoPineBradesco::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    // Modulus 11, weights 2 to 7 from the right; remainder 1 gives "P", 0 gives "0".
    return DigitoModulo11P(onlyDigits(RUVeTitulo->Carteira() + RUVeTitulo->NossoNumero()));
}

// The 25 positions are split differently from Pine's own: 4 of agency, 2 of wallet, 11 of number,
// 7 of account and a closing "0". The check digit, which can be "P", is not part of it.
QString TRUVeBancoPineBradesco::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    return fitLeft(onlyDigits(c->Agencia()), 4).left(4) + RUVeTitulo->Carteira() + RUVeTitulo->NossoNumero() +
           fitLeft(c->Conta().right(7), 7) + QLatin1Char('0');
}

// Fills the same 27 positions as the parent's version, but as 11 zeros, 13 for the number and 3
// blanks. Eleven digits and the check digit make 12, so fitLeft supplies one more position.
QString TRUVeBancoPineBradesco::MontarNossoNumeroRemessa(TRUVeTitulo* RUVeTitulo) {
    const QString numero =
        BancoEmite() ? QString(13, QLatin1Char('0'))
                     : fitLeft(RUVeTitulo->NossoNumero() + CalcularDigitoVerificador(RUVeTitulo), 13);
    return QString(11, QLatin1Char('0')) + numero + QString(3, QLatin1Char(' '));
}

// Same test as Pine's own slips, but with this collection's pair of codes.
QString TRUVeBancoPineBradesco::DefineTipoEmissao(TRUVeTitulo*) {
    return BancoEmite() ? QStringLiteral("7") : QStringLiteral("4");
}

// The parent's number is still read; the correspondent's, from positions 95 to 105, is kept beside
// it and does not replace it.
void TRUVeBancoPineBradesco::LerNossoNumeroRetorno(const CnabRecordReader& ALinha, TRUVeTitulo* RUVeTitulo) {
    TRUVeBancoPine::LerNossoNumeroRetorno(ALinha, RUVeTitulo);
    RUVeTitulo->NossoNumeroCorrespondente = ALinha.text("nossoNumeroCorrespondente");
}
