// Banco Sofisa under its own code and through Santander: digits, barcodes, printed fields, the CNAB 400
// remittance and its return.
#include "bankslip/banks/ruve_banco_sofisa.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_fibra_records.h"
#include "bankslip/banks/ruve_banco_sofisa_itau_records.h"
#include "bankslip/banks/ruve_banco_sofisa_records.h"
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

TALVEX_BANCO(cobBancoSofisaSantander, TRUVeBancoSofisaSantander);
TALVEX_BANCO(cobBancoSofisa, TRUVeBancoSofisa);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBancoSofisaSantander, 0, "02 03 06 08 09 10 12 13 14 15 16 19 20 22 23 24 28 40 43");
// This list is the Santander one plus 00 and 01; the other nineteen codes are the same, so an
// occurrence added for one usually has to be weighed for the other.
TALVEX_BANCO_OCORRENCIAS(cobBancoSofisa, 0, "00 01 02 03 06 08 09 10 12 13 14 15 16 19 20 22 23 24 28 40 43");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// Short wallet codes an account may hold for the bank's wallets.
QString sofisa400CarteiraCurta(const QString& carteira, const QHash<qint64, const char*>& curtas) {
    // The lookup is by number, so "5" and "05" find the same entry. A wallet that is not in the
    // table comes back as its own trimmed text, so an account that already holds the long code,
    // such as "102", passes through unchanged.
    const auto it = curtas.constFind(integerOrZero(carteira));
    return it != curtas.constEnd() ? QString::fromLatin1(it.value()) : carteira.trimmed();
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// Sets up what both ways of working share. The derived constructors run afterwards and add their
// own number, digit, sizes and CNAB 240 return refusal.
TRUVeBancoSofisaFamilia::TRUVeBancoSofisaFamilia(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    fpMovimentos400 = &movimentos::sofisa400();
    fpRecusaRemessa240 = QStringLiteral("Não permitido para o layout deste banco.");
    fpRetornoDetalhe400 = &sofisa::detalheRetornoPropria();
    fpNome = QStringLiteral("Banco Sofisa");
    // Static because fpTabelas400 keeps only its address, which must outlive this constructor. The
    // detail layout named here is just the default: DetalheRemessa400 picks the real one for each
    // title.
    static const Tabelas400 tabelas400{&sofisa::header400(), &sofisa::detalheSantander(), nullptr, false,
                                       &sofisa::maiusculasAte400};
    fpTabelas400 = &tabelas400;
    fpOutroTamanhoRegistro400 = 444;
}

void TRUVeBancoSofisaFamilia::CompletarHeader400(CnabRecordWriter& w) {
    w.set("codigoTransmissao", boleto()->Cedente()->CodigoTransmissao);
}

// Sends both instructions as the title holds them and ignores the protest flag. The Santander
// class overrides this, because there a protest term changes the pair.
std::pair<QString, QString> TRUVeBancoSofisaFamilia::Instrucoes(TRUVeTitulo* ATitulo, bool) {
    return {ATitulo->Instrucao1.trimmed(), ATitulo->Instrucao2.trimmed()};
}

// The detail of the bank's code or Santander's, the NF-e key after it when the title has one.
const CnabRecordLayout& TRUVeBancoSofisaFamilia::DetalheRemessa400(TRUVeTitulo* ATitulo, const Tabelas400&) {
    // CompletarDetalhe400 repeats this test before it writes chaveNFe. The two must stay alike, so
    // that the key is written only to a layout chosen for it.
    const bool nfe = ATitulo->ListaDadosNFe().Count() > 0;
    if (Propria())
        return nfe ? sofisa::detalhePropriaNFe() : sofisa::detalhePropria();
    return nfe ? sofisa::detalheSantanderNFe() : sofisa::detalheSantander();
}

void TRUVeBancoSofisaFamilia::CompletarDetalhe400(TRUVeTitulo* RUVeTitulo, CnabRecordWriter& w) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    const TRUVeSacado& sacado = RUVeTitulo->Sacado();
    const QDate& venc = RUVeTitulo->Vencimento();
    const QString titulo = tituloNaRecusa(RUVeTitulo);

    // Both terms are counted in days from the due date and checked before any field is written, so
    // a title with an overlong term stops here. diasProtesto also decides the instructions further
    // down.
    const qint64 diasProtesto = diasAposVencimento(venc, RUVeTitulo->DataProtesto());
    const qint64 diasMulta = diasAposVencimento(venc, RUVeTitulo->DataMulta);
    recusarPrazoLongo(RUVeTitulo, diasProtesto, "protesto", Nome());
    recusarPrazoLongo(RUVeTitulo, diasMulta, "multa", Nome());
    const QString especie = Especie(RUVeTitulo->EspecieDoc);
    // Especie hands back the text itself when its table has no entry, so more than two characters
    // means no code was found. "BDP" becomes "08" through Santander, but under the bank's own code
    // it stays "BDP" and is refused.
    if (especie.size() > 2)
        throw ERUVeBoleto(QStringLiteral("Título %1: a espécie \"%2\" não tem código no %3; informe uma "
                                         "espécie da tabela do banco ou um código de até dois caracteres.")
                              .arg(titulo, RUVeTitulo->EspecieDoc, Nome()));
    const QString carteira = CodigoCarteira(RUVeTitulo);
    // This can only fail through Santander, where an unknown wallet keeps its number: 7 gives "7"
    // and passes, 104 gives "104" and is refused. Under the bank's own code CodigoCarteira falls
    // back to "1".
    if (carteira.size() != 1)
        throw ERUVeBoleto(QStringLiteral("Título %1: a carteira \"%2\" não tem código de um caractere no %3.")
                              .arg(titulo, RUVeTitulo->Carteira(), Nome()));
    const auto [instrucao1, instrucao2] = Instrucoes(RUVeTitulo, diasProtesto > 0);

    // A fixed fine is scaled to two decimals and a percentage to four: 5.00 becomes 500, while 2%
    // becomes 20000. Rounding matters before the cast, since 0.29 * 100 is slightly under 29 in
    // binary and would be truncated to 28.
    const double fator = RUVeTitulo->MultaValorFixo ? 100.0 : 10000.0;
    const qint64 valorMulta = qint64(std::nearbyint(RUVeTitulo->PercentualMulta * fator));
    QString endereco = sacado.Logradouro + QLatin1Char(' ') + sacado.Numero;
    QString documento = RUVeTitulo->NumeroDocumento;
    QString agenciaCobradora;
    // The payer's name is what goes into nomeAvalista under the bank's own code. Through Santander
    // it is replaced below by the guarantor, or by the assignor when the guarantor is blank.
    QString segundoNome = sacado.NomeSacado;
    QDate desconto = RUVeTitulo->DataDesconto;
    if (Propria()) {
        endereco = endereco.trimmed();
    } else {
        // Only ASCII letters and digits survive, so "NF-123/A" goes out as "NF123A". The code
        // limit is needed because isLetter also accepts accented letters.
        documento.removeIf([](QChar c) { return !(c.isDigit() || (c.unicode() < 128 && c.isLetter())); });
        // The collecting branch is filled only for code "5", which a title reaches with wallet 5
        // or 102. For other wallets the field is given an empty text.
        if (carteira == QLatin1String("5"))
            agenciaCobradora = onlyDigits(cedente->Agencia()) + cedente->AgenciaDigito.trimmed();
        segundoNome = sacado.SacadoAvalista.NomeAvalista.trimmed().isEmpty()
                          ? cedente->Nome
                          : sacado.SacadoAvalista.NomeAvalista;
        // A discount date before 2000 is dropped as if none had been given; this is done only
        // through Santander.
        if (desconto.isValid() && desconto < QDate(2000, 1, 1))
            desconto = QDate();
    }

    // NossoNumero is cut from the right, so an overlong number loses its leading characters and
    // keeps the last 10 or 12. The check digit is computed from the title's number, not from this
    // cut text.
    w.set("codigoTransmissao", cedente->CodigoTransmissao.trimmed())
        .set("seuNumero", RUVeTitulo->SeuNumero)
        .set("nossoNumero", RUVeTitulo->NossoNumero().right(Propria() ? 10 : 12))
        .set("digito", CalcularDigitoVerificador(RUVeTitulo))
        .set("codigoMulta", RUVeTitulo->PercentualMulta > 0 ? "2" : "0")
        .setCount("valorMulta", valorMulta)
        .setCount("diasMulta", diasMulta)
        .set("carteira", carteira)
        .set("numeroDocumento", documento)
        .setCount("bancoCobrador", Numero())
        .set("agenciaCobradora", agenciaCobradora)
        .set("especie", especie)
        .set("instrucao1", instrucao1)
        .set("instrucao2", instrucao2)
        .setDate("dataDesconto", desconto)
        .set("endereco", endereco)
        .set("cep", onlyDigits(sacado.CEP))
        .set("nomeAvalista", segundoNome)
        .setCount("diasProtesto", diasProtesto);
    // Only the first NF-e of the title is sent; further entries in the list are not written.
    if (RUVeTitulo->ListaDadosNFe().Count() > 0)
        w.set("chaveNFe", RUVeTitulo->ListaDadosNFe()[0]->ChaveNFe);
}

void TRUVeBancoSofisaFamilia::RegistrosSeguintes400(TRUVeTitulo* RUVeTitulo, int ASequencial,
                                                    std::vector<CnabRecordWriter>& ARegistros) {
    fibra::acrescentarMensagem(ARegistros, ASequencial, RUVeTitulo->Mensagem, 0, &removeAccents,
                               sofisa::mensagem400());
}

void TRUVeBancoSofisaFamilia::LerHeaderRetorno400(const QStringList& ARetorno) {
    // The same header layout serves both ways of working. value(0) gives an empty line for an
    // empty list instead of reading out of range, and the default of -1 matches neither bank
    // number.
    const CnabRecordReader header(sofisa::headerRetornoPropria(), ARetorno.value(0), 1);
    TRUVeBoleto* comp = boleto();
    const qint64 banco = header.integer("banco", -1);
    // Through Santander a file is accepted under 33 or 637. Under the bank's own code only 637
    // passes.
    if (banco != Numero() && (Propria() || banco != NumeroCorrespondente()))
        RecusarRetornoDeOutroBanco();
    const CnabRecordReader primeiro = PrimeiroDetalheRetorno400(sofisa::detalheRetornoPropria(), ARetorno);
    // The assignor's registration comes from the first detail, not from the header. Type 1 is a
    // person, whose CPF has 11 digits, so the padding on the left is cut: "00012345678901" becomes
    // "12345678901". Otherwise the field is taken whole.
    const bool fisica = integerOrZero(primeiro.text("tipoInscricao")) == 1;
    const QString cnpj = fisica ? primeiro.text("inscricao").right(11) : primeiro.text("inscricao");
    const QString agencia = primeiro.trimmed("agencia");
    // The assignor is checked before any title exists, and taken from the file only when asked.
    ValidarDadosRetorno(agencia, QString(), cnpj, false);

    // Both dates come from the header's recording date. Each title's own credit date is read
    // later, from its detail.
    comp->DataCreditoLanc = header.date("dataGravacao");
    comp->DataArquivo = header.date("dataGravacao");
    if (Propria())
        comp->NumeroArquivo = int(header.integer("numeroArquivo"));
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno(
            {fisica, header.trimmed("nomeEmpresa"), cnpj, agencia, primeiro.text("agenciaDigito").trimmed()},
            {.tolerante = true});
}

void TRUVeBancoSofisaFamilia::LerDetalheRetorno400(TRUVeTitulo* titulo, const CnabRecordReader& d) {
    const QString& linha = d.line();
    titulo->SeuNumero = Propria() ? d.trimmed("seuNumero") : d.text("seuNumero");
    // Under the bank's own code the number is read again from the raw line, because its width
    // depends on LerNossoNumeroCompleto. That call also changes fpTamanhoMaximoNossoNum, and it
    // runs before SetNossoNumero receives the result.
    titulo->SetNossoNumero(Propria() ? DefineNossoNumeroRetorno(linha) : d.text("nossoNumero"));
    titulo->NossoNumeroCorrespondente = d.text("nossoNumeroCorrespondente").left(Propria() ? 13 : 12);
    titulo->SetCarteira(d.text("carteira"));
    // The occurrence has to be read before the reasons: its code decides whether they are read at
    // all, and their descriptions are looked up by the title's OcorrenciaOriginal.
    const std::optional<int> codigo = LerOcorrenciaRetorno(titulo, d.text("ocorrencia"));
    titulo->DataOcorrencia = d.date("dataOcorrencia");
    titulo->NumeroDocumento = d.text("numeroDocumento");
    if (codigo && *codigo > 0) {
        for (const char* id : {"motivo1", "motivo2", "motivo3", "motivo4"}) {
            const QString motivo = d.text(id);
            // The first "00" or blank ends the list, so "03", "00", "07" records only "03".
            if (motivo == QLatin1String("00") || motivo.trimmed().isEmpty())
                break;
            titulo->MotivoRejeicaoComando.append(motivo);
            titulo->DescricaoMotivoRejeicaoComando.append(
                CodMotivoRejeicaoToDescricao(titulo->OcorrenciaOriginal.Tipo, motivo));
        }
    }
    // A blank or invalid date leaves the title's due date as it was. The credit date below follows
    // the same rule.
    if (const QDate v = d.date("vencimento"); v.isValid())
        titulo->SetVencimento(v);
    titulo->SetValorDocumento(d.currency("valor"));
    // The reverse of the table in TRUVeBancoSofisa::Especie, so a new code there needs its entry
    // here too. A code not listed leaves EspecieDoc untouched.
    static const QHash<int, const char*> especies = {{1, "DM"}, {2, "NP"},  {3, "CH"},  {4, "LC"}, {5, "RC"},
                                                     {8, "AS"}, {12, "DS"}, {31, "CC"}, {99, "OU"}};
    if (const char* e = especies.value(int(integerOrZero(d.text("especie"))), nullptr))
        titulo->EspecieDoc = QString::fromLatin1(e);
    LerQuantiasRetorno(titulo, d,
                       {"despesaCobranca", "juros", "iof", "abatimento", "desconto", "valorRecebido"});
    if (const QDate c = d.date("dataCredito"); c.isValid())
        titulo->DataCredito = c;
}

// Through Santander.

TRUVeBancoSofisaSantander::TRUVeBancoSofisaSantander(TRUVeBanco* AOwner) : TRUVeBancoSofisaFamilia(AOwner) {
    // The bank sends no CNAB 240 return: nothing of such a file is read.
    fpRecusaRetorno240 =
        QStringLiteral("Leitura de retorno padrão CNAB 240 não implementada para Sofisa AutBank!");
    // The number is Santander's and the correspondent's is Sofisa's. LerHeaderRetorno400 accepts
    // either one, and the detail's bancoCobrador carries 33.
    fpNumero = 33;
    fpNumeroCorrespondente = 637;
    Identificar({.digito = 7, .tamanhoNossoNumero = 12, .tamanhoCarteira = 4});
}

QString TRUVeBancoSofisaSantander::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    // Modulus 11, weights 2 to 9 from the right; remainders 0 and 1 give 0.
    const int resto = somaPonderada(fitLeft(onlyDigits(RUVeTitulo->NossoNumero()), 12), 2, 9) % 11;
    return QString::number(resto < 2 ? 0 : 11 - resto);
}

QString TRUVeBancoSofisaSantander::CarteiraSofisa(TRUVeTitulo* ATitulo) const {
    // Turns the short codes into the long ones that CodigoCarteira expects. An account may
    // therefore hold "5" or "102", and both leave in the remittance as "5".
    static const QHash<qint64, const char*> curtas = {{4, "101"}, {5, "102"}, {6, "201"}};
    return sofisa400CarteiraCurta(ATitulo->Carteira(), curtas);
}

QString TRUVeBancoSofisaSantander::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    // The parts add up to the 25 positions of a barcode's free field: 1 + 7 + 13 + 1 + 3. The 13
    // are the 12 of the number plus its check digit, so a change in one width must be made up in
    // another.
    return QStringLiteral("9") + fitLeft(c->CodigoCedente.trimmed(), 7) +
           fitLeft(RUVeTitulo->NossoNumero() + CalcularDigitoVerificador(RUVeTitulo), 13) + QLatin1Char('0') +
           fitLeft(c->Modalidade.trimmed(), 3);
}

QString TRUVeBancoSofisaSantander::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    return fitLeft(RUVeTitulo->NossoNumero(), 12) + QLatin1Char(' ') + CalcularDigitoVerificador(RUVeTitulo);
}

QString TRUVeBancoSofisaSantander::MontarCampoCodigoCedente(TRUVeTitulo*) {
    const TRUVeCedente* c = boleto()->Cedente();
    // The branch is printed only when its digit is known, as in "1234-5/6789"; otherwise the
    // assignor code stands alone.
    if (!c->AgenciaDigito.isEmpty())
        return c->Agencia() + QLatin1Char('-') + c->AgenciaDigito + QLatin1Char('/') + c->CodigoCedente;
    return c->CodigoCedente;
}

QString TRUVeBancoSofisaSantander::CodigoCarteira(TRUVeTitulo* ATitulo) {
    const qint64 carteira = integerOrZero(CarteiraSofisa(ATitulo));
    // A null result means the wallet has no entry, and its plain number is used instead, without
    // leading zeros. The length check in CompletarDetalhe400 then decides whether that is
    // acceptable.
    const QString codigo = codigoDoValor({{101, "4"}, {102, "5"}, {201, "6"}}, carteira, nullptr);
    return codigo.isNull() ? QString::number(carteira) : codigo;
}

QString TRUVeBancoSofisaSantander::Especie(const QString& AEspecie) const {
    // These codes differ from those under the bank's own code: DS is 06 here and 12 there, LC is
    // 07 here and 04 there. The two tables cannot be merged.
    static const std::vector<EspecieDocumento> siglas = {{"DM", "01"},  {"NP", "02"}, {"NS", "03"},
                                                         {"LC", "07"},  {"RC", "05"}, {"DS", "06"},
                                                         {"BDP", "08"}, {"BCC", "19"}};
    static const TabelaEspecies t{.linhas = siglas, .apara = true, .foraComoChave = true};
    return codigoEspecie(t, AEspecie);
}

std::pair<QString, QString> TRUVeBancoSofisaSantander::Instrucoes(TRUVeTitulo* ATitulo, bool AProtesto) {
    // The second instruction goes out as "00", unless a protest term needs its 06 there.
    QString instrucao1 = ATitulo->Instrucao1.trimmed();
    QString instrucao2 = QStringLiteral("00");
    // With a protest term, an empty first instruction gives "06" and "00", "08" gives "08" and
    // "06", and "06" stays "06" and "00". The title's own Instrucao2 is not sent in any of these
    // cases.
    if (AProtesto && instrucao1 != QLatin1String("06")) {
        if (instrucao1.isEmpty())
            instrucao1 = QStringLiteral("06");
        else
            instrucao2 = QStringLiteral("06");
    }
    return {instrucao1, instrucao2};
}

// Under the bank's own code.

TRUVeBancoSofisa::TRUVeBancoSofisa(TRUVeBanco* AOwner) : TRUVeBancoSofisaFamilia(AOwner) {
    fpRecusaRetorno240 =
        QStringLiteral("Leitura de retorno padrão CNAB 240 não implementada para Banco Sofisa SA!");
    Identificar({.numero = 637, .digito = 9, .tamanhoNossoNumero = 10});
    Identificar({.tamanhoCarteira = 3});
    fpCampoCodigoCedente = CampoCodigoCedente::AgenciaDigitoCodigo;
    fpPosicaoNossoNumeroRetorno = {63, 63};
}

QString TRUVeBancoSofisa::CarteiraSofisa(TRUVeTitulo* ATitulo) const {
    // Has one short code more than the Santander table: 1 stands for 121. The result is fitted to
    // three characters because the check digit, the barcode and the printed number all join it to
    // other fields by width.
    static const QHash<qint64, const char*> curtas = {{1, "121"}, {4, "101"}, {5, "102"}, {6, "201"}};
    return fitLeft(sofisa400CarteiraCurta(ATitulo->Carteira(), curtas), 3);
}

QString TRUVeBancoSofisa::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    // The branch and wallet take part in the digit along with the number, so changing either one
    // on an issued title changes its digit, its barcode and its printed number.
    return modulo10PesosDoisUm(fitLeft(boleto()->Cedente()->Agencia(), 4) + CarteiraSofisa(RUVeTitulo) +
                               RUVeTitulo->NossoNumero());
}

QString TRUVeBancoSofisa::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    // Again 25 positions: 4 + 3 + 7 + 10 + 1. The seven in the middle come from Operacao here, not
    // from CodigoCedente as through Santander.
    return fitLeft(c->Agencia().trimmed(), 4) + CarteiraSofisa(RUVeTitulo) + fitLeft(c->Operacao, 7) +
           fitLeft(RUVeTitulo->NossoNumero(), 10) + CalcularDigitoVerificador(RUVeTitulo);
}

QString TRUVeBancoSofisa::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    // Branch 1234 with digit 5, wallet 1 and number 0000000123 print as "12345/121/0000000123-"
    // followed by the check digit.
    return fitLeft(c->Agencia(), 4) + fitLeft(c->AgenciaDigito, 1) + QLatin1Char('/') +
           CarteiraSofisa(RUVeTitulo) + QLatin1Char('/') + fitLeft(RUVeTitulo->NossoNumero(), 10) +
           QLatin1Char('-') + CalcularDigitoVerificador(RUVeTitulo);
}

QString TRUVeBancoSofisa::DefineNossoNumeroRetorno(const QString& ALinha) {
    // The frame puts the bank's size back after the reading.
    fpTamanhoMaximoNossoNum = boleto()->LerNossoNumeroCompleto ? 11 : 10;
    return CnabRecordReader(sofisa::detalheRetornoPropria(), ALinha)
        .text("nossoNumero")
        .left(fpTamanhoMaximoNossoNum);
}

QString TRUVeBancoSofisa::CodigoCarteira(TRUVeTitulo* ATitulo) {
    // Wallets 201 and 121 share code "6", so the code alone does not tell them apart. Short wallet
    // 1 becomes 121 and also gives "6"; the "1" at the end is only for wallets outside the table.
    return codigoDoValor({{102, "5"}, {201, "6"}, {121, "6"}, {101, "4"}},
                         integerOrZero(CarteiraSofisa(ATitulo)), "1");
}

QString TRUVeBancoSofisa::Especie(const QString& AEspecie) const {
    // A change here must be repeated in the reverse table of LerDetalheRetorno400, or a kind sent
    // in the remittance will not be recognised in the return.
    static const std::vector<EspecieDocumento> siglas = {{"DM", "01"}, {"NP", "02"}, {"CH", "03"},
                                                         {"LC", "04"}, {"RC", "05"}, {"DS", "12"},
                                                         {"AS", "08"}, {"CC", "31"}, {"OU", "99"}};
    static const TabelaEspecies t{.linhas = siglas, .apara = true, .foraComoChave = true};
    return codigoEspecie(t, AEspecie);
}
