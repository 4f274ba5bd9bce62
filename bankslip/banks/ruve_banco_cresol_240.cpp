// Cresol, bank 133: identity, printed nosso número, CNAB 240 segments P, Q and R and the CNAB 240 reader.
#include "bankslip/banks/ruve_banco_cresol.h"

#include "bankslip/banks/ruve_banco_cresol_records.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_generic_records.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <cmath>

namespace talvex::bankslip {
namespace {

// An empty text also counts as all zeros, because the loop finds nothing to object to.
// DefineNossoNumero240 relies on this to leave a title without a number alone.
bool soZeros(const QString& text) {
    for (const QChar c : text)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

// Turns an invalid date, or one up to and including 30 December 1899, into a null QDate; 31
// December 1899 is the first day that passes. Callers can then test isValid() or hand the result
// straight to setDate without a second check.
QDate dataSeAcima(const QDate& d) {
    return d.isValid() && d > QDate(1899, 12, 30) ? d : QDate();
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// The SC/RS constructor has already run when this body starts, so the values set here replace the
// ones that class chose. The order matters for any member both constructors write.
TRUVeBancoCresol::TRUVeBancoCresol(TRUVeBanco* AOwner) : TRUVeBancoCresolSCRS(AOwner) {
    // DM and DMI share code 02, and DS and DSI share 04, so a code cannot be turned back into a
    // single abbreviation from this list.
    static const std::vector<EspecieDocumento> siglas = {
        {"CH", "01"}, {"DM", "02"}, {"DMI", "02"}, {"DS", "04"}, {"DSI", "04"}, {"DR", "06"},
        {"LC", "07"}, {"NP", "12"}, {"RC", "17"},  {"ND", "19"}, {"BDP", "32"}};
    static const TabelaEspecies especies{.linhas = siglas, .fora = "99"};
    // The member keeps an address, so the table has to be static: one built as a plain local would
    // be gone once the constructor returns. The same holds for the movement and record tables
    // below.
    fpEspecies240 = &especies;
    using O = TRUVeTipoOcorrencia;
    static const TabelaOcorrenciasRemessa movimentos240 = {
        .linhas = {{O::toRemessaCancelarInstrucaoProtestoBaixa, 10},
                   {O::toRemessaCancelarInstrucaoProtesto, 11}},
        .comuns = remessaPadrao(),
    };
    fpMovimentos240 = &movimentos240;
    // Bank 133 writes the CNAB 240 the cooperatives under Bradesco do not.
    fpRecusaRemessa240.clear();
    Identificar({.numero = 133, .digito = 3, .nome = "Cresol"});
    fpLeituraSegmentoU240 = LeituraSegmentoU240::Padrao;
    // These are the three codes CompletarSegmentos240 can work out itself: 0 for no interest code,
    // 1 for a daily amount and 2 for a monthly rate.
    fpCodigosMoraAceitos = QStringLiteral("012");
    fpNumeroCorrespondente = 0;
    fpLayoutVersaoArquivo = 84;
    fpLayoutVersaoLote = 42;
    // The generic headers under the confederation's name; the segments in upper case.
    static const Tabelas240 tabelas240{.segmentoP = &cresol::segmentoP240(),
                                       .segmentoQ = &cresol::segmentoQ240(),
                                       .segmentoR = &cresol::segmentoR240(),
                                       .ajuste = [](const QString& l) { return cresol::maiusculas(l); }};
    fpTabelas240 = &tabelas240;
    fpCampoNossoNumero = CampoNossoNumero::NumeroDigito;
    fpRetornoSegmentoT240 = &cresol::retornoSegmentoT240();
    // Segment R only with a second or third discount or a fine.
    fpTitulosComSegmentoR240 = TitulosComSegmentoR240::ComDescontosOuMulta;
    fpPosicaoNossoNumeroRetorno = {38, 71};
}

// The percentage alone decides: 2.00 gives "2", while zero or a negative value gives "1", so the
// code is not empty even for a title without a fine.
QString TRUVeBancoCresol::DefineCodigoMulta(TRUVeTitulo* ATitulo) {
    return ATitulo->PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("1");
}

// An empty or all-zero number goes out as it stands, with no check digit worked out for it. Any
// other number is composed with its digit and loses its hyphens, so a text like 12345-6 would
// become 123456. The composed text is copied into a QString first because remove() changes the
// string it is called on.
QString TRUVeBancoCresol::DefineNossoNumero240(TRUVeTitulo* ATitulo) {
    const QString nossoNumero = ATitulo->NossoNumero();
    return soZeros(nossoNumero) ? nossoNumero
                                : QString(MontarCampoNossoNumero(ATitulo)).remove(QLatin1Char('-'));
}

// Changes the file header and leaves the batch header as it came. The name is typed in capitals,
// accents included, since maiusculas would not raise a lower-case ç or ã.
void TRUVeBancoCresol::CompletarHeaders240(Registro240& AArquivo, Registro240&) {
    AArquivo.set("nomeBanco", QStringLiteral("CRESOL CONFEDERAÇÃO"));
}

// Fills in the fields where this bank departs from the values already in the records. The interest
// code is settled before the first set(), so the exception for a missing interest type leaves p, q
// and r untouched. The segment R pointer may be null.
void TRUVeBancoCresol::CompletarSegmentos240(TRUVeTitulo* t, Registro240& p, Registro240& q, Registro240* r) {
    // The payer's kind and the interest code are worked out for the record; the title keeps its own.
    const bool fisica = onlyDigits(t->Sacado().CNPJCPF).size() < 12;
    // A code the title already has wins. It is derived from CodigoMoraJuros just when the code is
    // empty and there is interest to charge, so a title without interest does not need an interest
    // type.
    QString codigoMora = t->CodigoMora();
    if (codigoMora.isEmpty() && t->ValorMoraJuros > 0) {
        if (t->CodigoMoraJuros == TRUVeCodigoJuros::cjValorDia)
            codigoMora = QStringLiteral("1");
        else if (t->CodigoMoraJuros == TRUVeCodigoJuros::cjTaxaMensal)
            codigoMora = QStringLiteral("2");
        else
            throw ERUVeBoleto(QStringLiteral("Informar CodigoMoraJuros (cjValordia/cjTaxaMensal) !"));
    }
    const QString movimento = DefineMovimento240(t);
    // Governs the discount date: it is written when the amount is positive and the date is a real
    // one. A discount of 10.00 with no date therefore passes a null date, while the discount code
    // still comes from TipoDesconto.
    const bool comDesconto = t->ValorDesconto > Currency(0) && dataSeAcima(t->DataDesconto).isValid();
    const bool protesto = t->DiasDeProtesto() > 0;

    // The wallet and interest code are cut to one character, and an empty interest code becomes
    // "0". The interest date goes out just when there is interest. Protest code and days move
    // together: 5 days give "1" and 5, no days give "3" and 0.
    p.set("carteira", t->Carteira().left(1))
        // The beneficiary issues, also a slip pre-issued for it.
        .set("emissao", CodigoEmissao240({"2", "1", "3", "4", "2"}))
        .set("codigoMora", codigoMora.isEmpty() ? QStringLiteral("0") : codigoMora.left(1))
        .setDate("dataMora", t->ValorMoraJuros > 0 ? dataSeAcima(t->DataMoraJuros) : QDate())
        .setAmount("mora", (long double)t->ValorMoraJuros)
        .set("codigoDesconto", TipoDescontoToString(t->TipoDesconto))
        .setDate("dataDesconto", comDesconto ? t->DataDesconto : QDate())
        .set("codigoProtesto", protesto ? "1" : "3")
        .setCount("diasProtesto", protesto ? t->DiasDeProtesto() : 0);

    QStringList endereco;
    // Blank parts are dropped before joining, so they leave no double spaces: "Rua A", "" and
    // "Sala 2" become "Rua A Sala 2".
    for (const QString& parte : {t->Sacado().Logradouro, t->Sacado().Numero, t->Sacado().Complemento})
        if (!parte.trimmed().isEmpty())
            endereco << parte.trimmed();
    q.set("tipoInscricao", fisica ? "1" : "2").set("endereco", endereco.join(QLatin1Char(' ')));

    // Segments P and Q are complete by now, so a title without a segment R can stop here.
    if (!r)
        return;
    using D = TRUVeTipoDesconto;
    // The discount type has the last word: with tdNaoConcederDesconto the date goes out null and
    // the amount as zero, even if the title still holds values from an earlier discount.
    const bool d2 = t->TipoDesconto2 != D::tdNaoConcederDesconto;
    const bool d3 = t->TipoDesconto3 != D::tdNaoConcederDesconto;
    r->set("codigoDesconto2", TipoDescontoToString(t->TipoDesconto2))
        .setDate("dataDesconto2", d2 ? dataSeAcima(t->DataDesconto2) : QDate())
        .setAmount("desconto2", d2 && t->ValorDesconto2 > Currency(0) ? t->ValorDesconto2 : Currency(0))
        .set("codigoDesconto3", TipoDescontoToString(t->TipoDesconto3))
        .setDate("dataDesconto3", d3 ? dataSeAcima(t->DataDesconto3) : QDate())
        .setAmount("desconto3", d3 && t->ValorDesconto3 > Currency(0) ? t->ValorDesconto3 : Currency(0));
}

// Validation comes before the first assignment, so a refused file leaves the slip component and
// its beneficiary unchanged. File date and number are then taken for any accepted file, the
// beneficiary's data just when LeCedenteRetorno is set.
void TRUVeBancoCresol::LerHeaderRetorno240(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const CnabRecordReader header =
        HeaderDoRetorno(cresol::retornoHeader240(), ARetorno, RecusaBanco::PeloArquivo);
    // The tax id is cut from the right to drop the padding on its left: 14 characters for kind
    // "2", 11 for any other. A person's "00012345678901" is thus read as 12345678901.
    const bool juridica = header.text("tipoInscricao") == QLatin1String("2");
    const QString documento = onlyDigits(header.text("inscricao").right(juridica ? 14 : 11));
    // Checked before anything of the file is taken.
    ValidarDadosRetorno(QString(), QString(), documento);
    comp->DataArquivo = header.date("dataGeracao");
    comp->NumeroArquivo = int(header.integer("numeroArquivo"));
    if (comp->LeCedenteRetorno) {
        cedente->Nome = header.trimmed("nomeEmpresa");
        try {
            cedente->SetCNPJCPF(documento);
        } catch (const ERUVeException&) {
            // A tax id the validator refuses is not taken; the titles are read either way.
        }
        cedente->Convenio = header.trimmed("convenio");
        cedente->SetAgencia(header.trimmed("agencia"));
        cedente->AgenciaDigito = header.trimmed("agenciaDigito");
        // When this beneficiary's header carries a company code, the account, its digit and the
        // reserved field are pieces of that one code and are joined again, untrimmed so that the
        // pieces keep their width. Otherwise they are a plain account and digit.
        if (!DefineCodigoCedenteHeader240().trimmed().isEmpty()) {
            cedente->CodigoCedente =
                header.text("conta") + header.text("contaDigito") + header.text("reservado2");
        } else {
            cedente->SetConta(header.text("conta"));
            cedente->ContaDigito = header.text("contaDigito");
        }
        cedente->TipoInscricao = header.text("tipoInscricao") == QLatin1String("1")
                                     ? TRUVePessoaCedente::pFisica
                                     : TRUVePessoaCedente::pJuridica;
    }
}

// The characteristic is checked before the title receives any value, so a bad line raises an error
// with its number and leaves the title as it was. A blank or empty field fails the check too.
void TRUVeBancoCresol::LerSegmentoTRetorno240(TRUVeTitulo* titulo, const CnabRecordReader& t) {
    const QString carac = t.text("caracTitulo");
    if (carac.size() != 1 || !carac.at(0).isDigit())
        throw ERUVeBoleto(QStringLiteral("Retorno CNAB 240: linha %1, posição 058: \"%2\" não é a "
                                         "característica do título (um dígito). Confira o arquivo.")
                              .arg(t.lineNumber())
                              .arg(carac));
    titulo->SeuNumero = t.text("seuNumero");
    titulo->NumeroDocumento = t.text("numeroDocumento").left(TamanhoNumeroDocumento());
    // The wallet read back is the second and third characters of the bank's number.
    titulo->SetCarteira(t.text("nossoNumero").left(1 + TamanhoCarteira()).right(TamanhoCarteira()));
    TomarCaracteristicaDoRetorno(titulo, carac.at(0).digitValue());
    // An unreadable or empty due date leaves the title's own date in place.
    if (const QDate v = t.date("vencimento"); v.isValid())
        titulo->SetVencimento(v);
    titulo->SetValorDocumento(Currency(t.amount("valor")));
    titulo->SetNossoNumero(t.text("nossoNumero"));
    titulo->ValorDespesaCobranca = Currency(t.amount("tarifa"));
    // The occurrence has to be taken before the motives, because the loop below looks up their
    // texts by OcorrenciaOriginal.Tipo.
    TomarOcorrenciaDoRetorno(titulo, t, CodigoOcorrencia::Lido, "movimento");
    for (const char* campo : {"motivo1", "motivo2", "motivo3", "motivo4", "motivo5"}) {
        const QString motivo = t.text(campo);
        // Blank and "00" slots are passed over in all five positions, so a title without motives
        // gets no entry here. The two lists grow together, which keeps each motive aligned with
        // its description.
        if (motivo.trimmed().isEmpty() || motivo == QLatin1String("00"))
            continue;
        titulo->MotivoRejeicaoComando.append(motivo);
        titulo->DescricaoMotivoRejeicaoComando.append(
            CodMotivoRejeicaoToDescricao(titulo->OcorrenciaOriginal.Tipo, motivo));
    }
}

// The segment letter is left unnamed because it plays no part. The title is the one the preceding
// segment T filled, and the line number travels along with the reader.
void TRUVeBancoCresol::LerRetornoOutroSegmento240(TRUVeTitulo* ATitulo, QChar, const QString& ALinha,
                                                  int ANumeroLinha) {
    // Any segment after a T is read as its U.
    AplicarSegmentoU240(ATitulo, CnabRecordReader(LayoutRetornoSegmentoU(), ALinha, ANumeroLinha));
}
