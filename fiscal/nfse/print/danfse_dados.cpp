// The ten datasets of the DANFSe, described once as data (name, type, width), and their filling from one
// invoice. Nothing here changes the invoice.

#include "fiscal/nfse/print/danfse_fr.h"
#include "platform/base/text_utils.h"

#include "components/ruve_validador.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/report/report.h"
#include "platform/report/report_data.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <initializer_list>

using namespace RUVeNFSeXConversao;
using talvex::nfse::TNFSe;
using talvex::report::MemoryTable;

namespace {

// One column of a dataset. The defaults let a row such as {"CodigoMunicipio", I} give only name
// and type, while a text column states its width as well. The order of the rows is the order in
// which the constructor adds the fields.
struct Campo {
    const char* nome;
    QMetaType::Type tipo;
    int tamanho = 0; // text: characters kept; 0 for other types
    // An amount column: the constructor gives it the mask ",0.00" and passes this flag on to
    // AddField.
    bool moeda = false;
};

// Short names keep the tables below readable. T also decides the constructor's branch: a T column
// is added with its width, any other type without one.
constexpr QMetaType::Type T = QMetaType::QString;
constexpr QMetaType::Type I = QMetaType::Int;
constexpr QMetaType::Type D = QMetaType::Double;
constexpr QMetaType::Type B = QMetaType::QByteArray;

// Builds an amount column: a double with no width. Rates such as Aliquota and
// PercentualCargaTributaria are declared through it too, so they carry the same two-decimal mask
// as the money values.
Campo moeda(const char* nome) {
    return {nome, D, 0, true};
}

// The party tables share their fields; the document field's name is the only difference.
std::vector<Campo> pessoa(const char* documento) {
    // The document must stay the first row, because the filling function writes it by position and
    // not by name. The widths of the formatted texts count the punctuation: "12.345.678/0001-95"
    // takes all 18 characters and "01310-100" all 9.
    return {{documento, T, 18},
            {"InscricaoMunicipal", T, 15},
            {"InscricaoEstadual", T, 20},
            {"RazaoSocial", T, 60},
            {"NomeFantasia", T, 60},
            {"Endereco", T, 60},
            {"Numero", T, 60},
            {"Complemento", T, 60},
            {"Bairro", T, 60},
            {"CodigoMunicipio", T, 7},
            {"UF", T, 2},
            {"CEP", T, 9},
            {"xMunicipio", T, 60},
            {"CodigoPais", T, 4},
            {"Telefone", T, 15},
            {"Email", T, 60}};
}

// The process number and the RPS identifier keep their whole text (a judicial process has up to 30 digits).
const std::vector<std::pair<const char*, std::vector<Campo>>>& tabelas() {
    // Built once, at the first call, and handed out by reference. These names are also the keys
    // the filling code looks up, so a name changed here has to change there too, letter for
    // letter, as well as in whatever layout reads the field.
    static const std::vector<std::pair<const char*, std::vector<Campo>>> t = {
        {"Identificacao",
         {{"id", T, 30},
          {"Numero", T, 16},
          {"Serie", T, 5},
          {"Tipo", T, 1},
          {"Competencia", T, 20},
          {"NumeroNFSe", T, 16},
          {"NFSeSubstituida", T, 16},
          {"DataEmissao", T, 19},
          {"CodigoVerificacao", T, 50},
          {"LinkNFSe", T, 500}}},
        {"Prestador", pessoa("Cnpj")},
        {"Tomador", pessoa("CpfCnpj")},
        {"Intermediario", {{"RazaoSocial", T, 150}}},
        {"Transportadora",
         {{"Cnpj", T, 18},
          {"InscicaoEstadual", T, 15},
          {"RazaoSocial", T, 60},
          {"Placa", T, 7},
          {"Endereco", T, 60},
          {"CodigoMunicipio", I},
          {"NomeMunicipio", T, 60},
          {"Sigla", T, 2},
          {"BacenPais", I},
          {"NomePais", T, 60},
          {"TipoFrete", I}}},
        {"Servicos",
         {{"ItemListaServico", T, 8},
          {"CodigoCnae", T, 15},
          {"CodigoNbs", T, 9},
          {"CodigoTributacaoMunicipio", T, 20},
          {"Discriminacao", T, 4000},
          {"ExigibilidadeISS", T, 60},
          {"CodigoMunicipio", T, 60},
          {"MunicipioIncidencia", T, 60},
          {"CodigoPais", T, 4},
          {"NumeroProcesso", T, 30},
          {"xItemListaServico", T, 300},
          {"ResponsavelRetencao", T, 1},
          {"Descricao", T, 80},
          moeda("ValorServicos"),
          moeda("ValorDeducoes"),
          moeda("ValorPis"),
          moeda("ValorCofins"),
          moeda("ValorInss"),
          moeda("ValorIr"),
          moeda("ValorCsll"),
          {"IssRetido", T, 1},
          moeda("ValorIss"),
          moeda("OutrasRetencoes"),
          moeda("BaseCalculo"),
          moeda("Aliquota"),
          moeda("ValorLiquidoNfse"),
          moeda("ValorIssRetido"),
          moeda("DescontoCondicionado"),
          moeda("DescontoIncondicionado"),
          moeda("TotalServicos"),
          moeda("TotalNota"),
          {"Tributacao", T, 1},
          moeda("OutrosDescontos"),
          {"DescricaoTotalRetDemo", T, 19},
          {"DescriçãoTributosFederais", T, 35},
          moeda("ValorTotalNotaFiscal"),
          moeda("ValorCargaTributaria"),
          moeda("PercentualCargaTributaria"),
          {"FonteCargaTributaria", T, 10}}},
        {"Parametros",
         {{"ExigibilidadeISS", T, 60},
          {"CodigoMunicipio", T, 60},
          {"MunicipioIncidencia", T, 60},
          {"MunicipioPrestacao", T, 60},
          {"OutrasInformacoes", T, 4000},
          {"InformacoesComplementares", T, 1000},
          {"CodigoObra", T, 60},
          {"Art", T, 60},
          {"Imagem", T, 256},
          {"LogoExpandido", T, 1},
          {"LogoCarregado", B},
          {"imgPrefeitura", T, 256},
          {"LogoPrefExpandido", T, 1},
          {"LogoPrefCarregado", B},
          {"Nome_Prefeitura", T, 256},
          {"Mensagem0", T, 60},
          {"Sistema", T, 150},
          {"Usuario", T, 50},
          {"Site", T, 50},
          {"NaturezaOperacao", T, 50},
          {"RegimeEspecialTributacao", T, 80},
          {"OptanteSimplesNacional", T, 30},
          {"IncentivadorCultural", T, 10},
          {"TipoRecolhimento", T, 15},
          {"id_sis_legado", I},
          moeda("ValorCredito")}},
        {"ItensServico",
         {{"DiscriminacaoServico", T, 4000},
          {"Quantidade", T, 10},
          {"ValorUnitario", T, 30},
          {"ValorTotal", T, 30},
          {"Tributavel", T, 1},
          {"Unidade", T, 3},
          {"Aliquota", T, 30},
          {"AliquotaISSST", T, 30},
          {"ValorISSST", T, 30},
          {"DescontoIncondicionado", T, 30}}},
        {"CondicaoPagamento", {{"Condicao", T, 30}, {"Parcela", T, 10}}},
        {"CondicaoPagamentoParcelas",
         {{"Condicao", T, 30}, {"Parcela", T, 10}, {"DataVencimento", T, 19}, moeda("Valor")}},
    };
    return t;
}

// One shared, constant Brazilian locale, so the printed numbers don't depend on the machine's
// settings.
const QLocale& brasil() {
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

// ",0.00": thousands with "." and two decimals after ","; whatever the process locale says.
QString milhar(double v) {
    // A copy, because the shared locale is constant. The default options keep the thousands
    // separator: 1234.5 becomes "1.234,50".
    QLocale l = brasil();
    l.setNumberOptions(QLocale::DefaultNumberOptions);
    return l.toString(v, 'f', 2);
}

// Two decimals after a comma and no thousands separator: 1234.5 becomes "1234,50". QString::number
// writes a point whatever the locale, so replacing that one character is enough.
QString duasCasas(double v) {
    return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// A quantity with only the decimals it needs, ten at most: 2.5 is first "2.5000000000", then
// "2.5", and leaves as "2,5".
QString quantidade(double v) {
    QString s = QString::number(v, 'f', 10);
    // The test for a point protects the zeros of the whole part. 10 starts as "10.0000000000", is
    // cut to "10." and then to "10", and there the loop stops because no point is left; without
    // the test it would go on to "1".
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

// The day alone. An invalid date gives an empty text, so a date that was not informed prints as a
// blank.
QString data(const QDateTime& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Accepts the document with or without punctuation and restores leading zeros that were lost: the
// 13 digits "1234567000195" become "01234567000195" before formatting. A text without digits gives
// an empty result rather than fourteen zeros.
QString cnpj(const QString& doc) {
    const QString d = SomenteDigitos(doc);
    return d.isEmpty() ? QString() : TRUVeValidador::FormatarCNPJ(d.rightJustified(14, QLatin1Char('0')));
}

// The taker's document by its count of digits: up to eleven a CPF, more a CNPJ.
QString cpfOuCnpj(const QString& doc) {
    // The count is taken before padding, so shorter documents are still classified: 10 digits are
    // padded to 11 and formatted as a CPF, 13 are padded to 14 and formatted as a CNPJ.
    const QString d = SomenteDigitos(doc);
    if (d.isEmpty())
        return QString();
    return d.size() <= 11 ? TRUVeValidador::FormatarCPF(d.rightJustified(11, QLatin1Char('0')))
                          : TRUVeValidador::FormatarCNPJ(d.rightJustified(14, QLatin1Char('0')));
}

// Pads to eight digits and puts the hyphen after the fifth: "1310100" becomes "01310100" and then
// "01310-100". No digits give an empty text.
QString cep(const QString& c) {
    const QString d = SomenteDigitos(c);
    return d.isEmpty() ? QString() : d.rightJustified(8, QLatin1Char('0')).insert(5, QLatin1Char('-'));
}

// "(99) 9999-9999" or "(99) 99999-9999" by the count of digits; other counts stay as written.
QString fone(const QString& f) {
    // The digits serve to choose the format and to fill it: "1133334444" becomes "(11) 3333-4444"
    // and "11988887777" becomes "(11) 98888-7777". A number with its country code has more digits
    // and so returns untouched, punctuation included.
    const QString d = SomenteDigitos(f);
    if (d.size() == 10)
        return QStringLiteral("(%1) %2-%3").arg(d.left(2), d.mid(2, 4), d.mid(6));
    if (d.size() == 11)
        return QStringLiteral("(%1) %2-%3").arg(d.left(2), d.mid(2, 5), d.mid(7));
    return f;
}

// A registration written "ISENTO" stays as written; otherwise its digits.
QString inscricao(const QString& ie) {
    const QString d = SomenteDigitos(ie);
    return d.isEmpty() ? ie.trimmed() : d;
}

// The setting may name a file or hold the content itself. A file that exists and opens gives its
// bytes; any other text is passed on as its own UTF-8 bytes, and an empty one gives no bytes.
QByteArray logo(const QString& valor) {
    if (valor.isEmpty())
        return QByteArray();
    QFile f(valor);
    // isFile comes first so that a directory is never opened as if it were an image.
    if (QFileInfo(valor).isFile() && f.open(QIODevice::ReadOnly))
        return f.readAll();
    return valor.toUtf8();
}

// Appends one party row to a table declared by the other pessoa overload. The document arrives
// already formatted, since only the caller knows whether it may be a CPF; the state registration,
// the CEP and the telephone arrive raw and are formatted here.
void pessoa(MemoryTable& t, const QString& documento, const QString& im, const QString& ie,
            const QString& razao, const QString& fantasia, const talvex::nfse::TEndereco& e,
            const QString& telefone, const QString& email) {
    t.Append();
    t.Fields(0).SetAsString(documento);
    t.FieldByName(QStringLiteral("InscricaoMunicipal")).SetAsString(im);
    t.FieldByName(QStringLiteral("InscricaoEstadual")).SetAsString(inscricao(ie));
    t.FieldByName(QStringLiteral("RazaoSocial")).SetAsString(razao);
    t.FieldByName(QStringLiteral("NomeFantasia")).SetAsString(fantasia);
    t.FieldByName(QStringLiteral("Endereco")).SetAsString(e.Endereco);
    t.FieldByName(QStringLiteral("Numero")).SetAsString(e.Numero);
    t.FieldByName(QStringLiteral("Complemento")).SetAsString(e.Complemento);
    t.FieldByName(QStringLiteral("Bairro")).SetAsString(e.Bairro);
    t.FieldByName(QStringLiteral("CodigoMunicipio")).SetAsString(e.CodigoMunicipio);
    t.FieldByName(QStringLiteral("UF")).SetAsString(e.UF);
    t.FieldByName(QStringLiteral("CEP")).SetAsString(cep(e.CEP));
    t.FieldByName(QStringLiteral("xMunicipio")).SetAsString(e.xMunicipio);
    t.FieldByName(QStringLiteral("CodigoPais")).SetAsString(QString::number(e.CodigoPais));
    t.FieldByName(QStringLiteral("Telefone")).SetAsString(fone(telefone));
    t.FieldByName(QStringLiteral("Email")).SetAsString(email);
}

} // namespace

namespace talvex::nfse::danfse {

// Pads the number to 15 digits and puts a point after the fourth: "202400000000123" becomes
// "2024.00000000123" and "123" becomes "0000.00000000123". The result has 16 characters, the width
// of the number columns in Identificacao. A longer number is not cut.
QString NumeroAgrupado(const QString& ANumero) {
    const QString n = ANumero.trimmed().rightJustified(15, QLatin1Char('0'));
    return n.left(4) + QLatin1Char('.') + n.mid(4);
}

} // namespace talvex::nfse::danfse

// Creates every table with its columns and no rows, so the datasets can be looked up before any
// invoice is loaded. Field names are read as UTF-8 because one of them has accents; the dataset
// names are plain ASCII.
TRUVeNFSeXDANFSeFR::TRUVeNFSeXDANFSeFR() {
    for (const auto& [nome, campos] : tabelas()) {
        auto t = std::make_unique<MemoryTable>();
        for (const Campo& c : campos) {
            // Text columns need their width; the others take a display mask instead, which is
            // empty unless the column is an amount.
            if (c.tipo == T)
                t->AddStringField(QString::fromUtf8(c.nome), c.tamanho);
            else
                t->AddField(QString::fromUtf8(c.nome), c.tipo, c.moeda ? QStringLiteral(",0.00") : QString(),
                            c.moeda);
        }
        // The map takes ownership. Each table lives on the heap for as long as its entry does, so
        // a reference obtained from Dados stays good from one filling to the next.
        FDados[QString::fromLatin1(nome)] = std::move(t);
    }
}

// Finds a dataset by its exact name. It uses find and not the map's operator[], which would
// quietly add a null entry for a misspelt name; an unknown name raises instead.
MemoryTable& TRUVeNFSeXDANFSeFR::Dados(const QString& ANome) {
    auto i = FDados.find(ANome);
    if (i == FDados.end())
        throw ERUVeNFSeXDANFSeFR(QStringLiteral("Dataset %1 inexistente.").arg(ANome));
    return *i->second;
}

namespace {

using talvex::nfse::IRUVeNFSeXProvider;

// Decodes the name as UTF-8, just as the constructor did when adding the field; read otherwise,
// "DescriçãoTributosFederais" would not be found. The callers append their row first and then
// write through this.
talvex::report::MemoryField danfseCampo(MemoryTable& t, const char* nome) {
    return t.FieldByName(QString::fromUtf8(nome));
}

// The provider and the taker, and the intermediary's name.
void danfsePartes(TRUVeNFSeXDANFSeFR& eng, const TNFSe& n, TRUVeNFSeX* c) {
    // The provider printed is the note's own. The issuer settings, when they hold an address, stand for it
    // only when the note names no provider, or names the settings' one without its address.
    const talvex::nfse::TEmitenteConfNFSe* emitente = c ? &c->Configuracoes().Geral().Emitente : nullptr;
    // Brings both documents to one form so that they can be compared: "12.345.678/0001-95" and
    // "12345678000195" come out equal. An empty document stays empty, since fourteen zeros would
    // no longer show that the note names no provider.
    const auto documento = [](const QString& t) {
        const QString d = talvex::text::onlyDigits(t);
        return d.isEmpty() ? d : d.rightJustified(14, QLatin1Char('0'));
    };
    const QString daNota = documento(n.Prestador.IdentificacaoPrestador.CpfCnpj);
    // If the note names the CNPJ of the settings but has no street address, the settings are
    // printed. If it names another CNPJ, also without an address, the note's own data is printed,
    // because the settings describe someone else. Settings without an address are not used at all.
    const bool dasConfiguracoes = emitente && !emitente->DadosEmitente.Endereco.isEmpty() &&
                                  (daNota.isEmpty() || (daNota == documento(emitente->CNPJ) &&
                                                        n.Prestador.Endereco.Endereco.trimmed().isEmpty()));
    if (dasConfiguracoes) {
        const talvex::nfse::TDadosEmitente& d = emitente->DadosEmitente;
        // The settings keep the address in fields of their own, so it is copied into the type
        // pessoa takes. The copy is local and the note keeps what it had.
        talvex::nfse::TEndereco e;
        e.Endereco = d.Endereco;
        e.Numero = d.Numero;
        e.Complemento = d.Complemento;
        e.Bairro = d.Bairro;
        e.CodigoMunicipio = d.CodigoMunicipio;
        e.UF = d.UF;
        e.CEP = d.CEP;
        e.xMunicipio = d.Municipio;
        // The country code is the one value still taken from the note; everything else in this row
        // comes from the settings, so two sources are not mixed within the party.
        e.CodigoPais = n.Prestador.Endereco.CodigoPais;
        pessoa(eng.Dados(QStringLiteral("Prestador")), cnpj(emitente->CNPJ), emitente->InscMun,
               d.InscricaoEstadual, emitente->RazSocial, d.NomeFantasia, e, d.Telefone, d.Email);
    } else {
        const talvex::nfse::TDadosPrestador& pr = n.Prestador;
        pessoa(eng.Dados(QStringLiteral("Prestador")), cnpj(pr.IdentificacaoPrestador.CpfCnpj),
               pr.IdentificacaoPrestador.InscricaoMunicipal, pr.IdentificacaoPrestador.InscricaoEstadual,
               pr.RazaoSocial, pr.NomeFantasia, pr.Endereco, pr.Contato.Telefone, pr.Contato.Email);
    }
    const talvex::nfse::TDadosTomador& to = n.Tomador;
    // The taker may be a person or a company, hence cpfOuCnpj. The empty argument is NomeFantasia,
    // a column this table has only because both party tables share their fields.
    pessoa(eng.Dados(QStringLiteral("Tomador")), cpfOuCnpj(to.IdentificacaoTomador.CpfCnpj),
           to.IdentificacaoTomador.InscricaoMunicipal, to.IdentificacaoTomador.InscricaoEstadual,
           to.RazaoSocial, QString(), to.Endereco, to.Contato.Telefone, to.Contato.Email);

    // The row is appended even when the note has no intermediary, so this table holds exactly one
    // row after a filling.
    MemoryTable& in = eng.Dados(QStringLiteral("Intermediario"));
    in.Append();
    danfseCampo(in, "RazaoSocial").SetAsString(n.Intermediario.RazaoSocial);
}

// Writes the single Servicos row in two passes: first the values of the service, then, over them,
// those the municipality computed. Without a provider object the texts that need its conversions
// are left empty and the amounts are still written.
void danfseServicos(TRUVeNFSeXDANFSeFR& eng, const TNFSe& n, IRUVeNFSeXProvider* p) {
    const talvex::nfse::TDadosServico& s = n.Servico;
    const talvex::nfse::TValores& v = s.Valores;
    MemoryTable& sv = eng.Dados(QStringLiteral("Servicos"));
    sv.Append();
    QString item = s.ItemServico.Count() > 0 ? s.ItemServico[0]->ItemListaServico : QString();
    QString xItem = s.ItemServico.Count() > 0 ? s.ItemServico[0]->xItemListaServico : QString();
    // The description decides for both fields. When the first item has none, or there are no
    // items, the code and the description are both taken from the service, so a code is never
    // printed beside a description from the other source.
    if (xItem.isEmpty()) {
        item = s.ItemListaServico;
        xItem = s.xItemListaServico;
    }
    danfseCampo(sv, "ItemListaServico").SetAsString(item);
    danfseCampo(sv, "xItemListaServico").SetAsString(xItem);
    danfseCampo(sv, "CodigoCnae").SetAsString(s.CodigoCnae);
    danfseCampo(sv, "CodigoNbs").SetAsString(s.CodigoNBS);
    danfseCampo(sv, "CodigoTributacaoMunicipio").SetAsString(s.CodigoTributacaoMunicipio);
    QString discr = s.Discriminacao;
    // The provider's own line-break mark is turned into a carriage return for the report, on a
    // copy of the text.
    const QString quebra = p ? p->GetConfigGeral().QuebradeLinha : QString();
    // An empty mark has to be skipped: QString::replace with an empty search text would insert a
    // carriage return around every character.
    if (!quebra.isEmpty())
        discr.replace(quebra, QStringLiteral("\r"), Qt::CaseInsensitive);
    danfseCampo(sv, "Discriminacao").SetAsString(discr);
    danfseCampo(sv, "CodigoPais").SetAsString(QString::number(s.CodigoPais));
    danfseCampo(sv, "NumeroProcesso").SetAsString(s.NumeroProcesso);
    danfseCampo(sv, "ResponsavelRetencao")
        .SetAsString(p ? p->ResponsavelRetencaoToStr(s.ResponsavelRetencao) : QString());
    danfseCampo(sv, "Descricao").SetAsString(s.Descricao);
    // Pairs each column with its number so that one loop writes them all. ValorIss, BaseCalculo,
    // Aliquota and ValorLiquidoNfse may be written again further down, so this has to run first.
    const std::pair<const char*, double> valores[] = {
        {"ValorServicos", v.ValorServicos},
        {"ValorDeducoes", v.ValorDeducoes},
        {"ValorPis", v.ValorPis},
        {"ValorCofins", v.ValorCofins},
        {"ValorInss", v.ValorInss},
        {"ValorIr", v.ValorIr},
        {"ValorCsll", v.ValorCsll},
        {"ValorIss", v.ValorIss},
        {"OutrasRetencoes", v.OutrasRetencoes},
        {"BaseCalculo", v.BaseCalculo},
        {"Aliquota", v.Aliquota},
        {"ValorLiquidoNfse", v.ValorLiquidoNfse},
        {"ValorIssRetido", v.ValorIssRetido},
        {"DescontoCondicionado", v.DescontoCondicionado},
        {"DescontoIncondicionado", v.DescontoIncondicionado},
        {"OutrosDescontos", v.OutrosDescontos},
        {"ValorTotalNotaFiscal", v.ValorTotalNotaFiscal},
        {"ValorCargaTributaria", s.ValorCargaTributaria},
        {"PercentualCargaTributaria", s.PercentualCargaTributaria}};
    for (const auto& [nome, valor] : valores)
        danfseCampo(sv, nome).SetAsFloat(valor);
    danfseCampo(sv, "IssRetido").SetAsString(p ? p->SituacaoTributariaDescricao(v.IssRetido) : QString());
    danfseCampo(sv, "Tributacao").SetAsString(p ? p->TributacaoToStr(s.Tributacao) : QString());
    // Only stRetencao selects the withholding captions; every other situation gets the
    // "DEMONSTRATIVO" ones. Those fill their columns exactly, with 19 and 35 characters, so a
    // longer caption needs a wider column in tabelas().
    const bool retido = v.IssRetido == TnfseSituacaoTributaria::stRetencao;
    danfseCampo(sv, "DescricaoTotalRetDemo")
        .SetAsString(retido ? QStringLiteral("TOTAL RETENÇÕES") : QStringLiteral("TOTAL DEMONSTRATIVO"));
    danfseCampo(sv, "DescriçãoTributosFederais")
        .SetAsString(retido ? QStringLiteral("RETENÇÕES DOS TRIBUTOS FEDERAIS")
                            : QStringLiteral("DEMONSTRATIVO DOS TRIBUTOS FEDERAIS"));
    danfseCampo(sv, "FonteCargaTributaria").SetAsString(s.FonteCargaTributaria);
    // The municipality's own values, when it computed the ISS, take the place of the RPS's; the net value
    // is corrected on the printout only.
    const talvex::nfse::TValoresNfse& vn = n.ValoresNfse;
    // An ISS above zero is the sign that the municipality did the computing. With zero, the values
    // written by the loop above stand.
    if (vn.ValorIss > 0) {
        danfseCampo(sv, "ValorIss").SetAsFloat(vn.ValorIss);
        danfseCampo(sv, "BaseCalculo").SetAsFloat(vn.BaseCalculo);
        // A rate of zero counts as not informed and leaves the RPS's rate in place, whereas the
        // calculation base is replaced without such a test.
        if (vn.Aliquota != 0)
            danfseCampo(sv, "Aliquota").SetAsFloat(vn.Aliquota);
        double liquido = vn.ValorLiquidoNfse;
        // The net value falls back step by step when the municipality gives none. With an RPS net
        // of 950, 950 is printed; with an RPS net of 0 and a base of 1000, 1000 is printed; a
        // negative RPS net is not printed but gives way to a default DecimalExato.
        if (liquido == 0)
            liquido = v.ValorLiquidoNfse == 0  ? vn.BaseCalculo
                      : v.ValorLiquidoNfse > 0 ? v.ValorLiquidoNfse
                                               : DecimalExato();
        danfseCampo(sv, "ValorLiquidoNfse").SetAsFloat(liquido);
    }
}

// One row for each service item, and none when the note has no items. The columns are text, so the
// numbers are formatted here and not by a mask: the unit and total values with thousands
// separators ("1.234,50"), the rates, ISSST values and discounts without them ("1234,50").
void danfseItens(TRUVeNFSeXDANFSeFR& eng, const TNFSe& n, IRUVeNFSeXProvider* p) {
    const talvex::nfse::TDadosServico& s = n.Servico;
    MemoryTable& it = eng.Dados(QStringLiteral("ItensServico"));
    for (int i = 0; i < s.ItemServico.Count(); ++i) {
        const talvex::nfse::TItemServicoCollectionItem& x = *s.ItemServico[i];
        it.Append();
        danfseCampo(it, "DiscriminacaoServico").SetAsString(x.Descricao);
        danfseCampo(it, "Quantidade").SetAsString(quantidade(x.Quantidade));
        danfseCampo(it, "ValorUnitario").SetAsString(milhar(x.ValorUnitario));
        danfseCampo(it, "ValorTotal").SetAsString(milhar(x.ValorTotal));
        danfseCampo(it, "Tributavel").SetAsString(p ? p->SimNaoDescricao(x.Tributavel) : QString());
        danfseCampo(it, "Unidade").SetAsString(x.Unidade);
        danfseCampo(it, "Aliquota").SetAsString(duasCasas(x.Aliquota));
        danfseCampo(it, "AliquotaISSST").SetAsString(duasCasas(x.AliqISSST));
        danfseCampo(it, "ValorISSST").SetAsString(duasCasas(x.ValorISSST));
        danfseCampo(it, "DescontoIncondicionado").SetAsString(duasCasas(x.DescontoIncondicionado));
    }
}

// Appends its one row whether or not the note has a carrier. The codes go to integer columns, so
// one that was not informed appears as a number and not as a blank.
void danfseTransportadora(TRUVeNFSeXDANFSeFR& eng, const TNFSe& n) {
    const talvex::nfse::TDadosTransportadora& tr = n.Transportadora;
    MemoryTable& tp = eng.Dados(QStringLiteral("Transportadora"));
    tp.Append();
    danfseCampo(tp, "Cnpj").SetAsString(tr.xCpfCnpjTrans.isEmpty() ? QString() : cpfOuCnpj(tr.xCpfCnpjTrans));
    danfseCampo(tp, "InscicaoEstadual").SetAsString(tr.xInscEstTrans);
    danfseCampo(tp, "RazaoSocial").SetAsString(tr.xNomeTrans);
    danfseCampo(tp, "Placa").SetAsString(tr.xPlacaTrans);
    danfseCampo(tp, "Endereco").SetAsString(tr.xEndTrans);
    danfseCampo(tp, "CodigoMunicipio").SetAsInteger(tr.cMunTrans);
    danfseCampo(tp, "NomeMunicipio").SetAsString(tr.xMunTrans);
    danfseCampo(tp, "Sigla").SetAsString(tr.xUFTrans);
    danfseCampo(tp, "BacenPais").SetAsInteger(tr.cPaisTrans);
    danfseCampo(tp, "NomePais").SetAsString(tr.xPaisTrans);
    // The report receives the enum's numeric value, not a description, so a layout that shows the
    // freight type has to know those numbers.
    danfseCampo(tp, "TipoFrete").SetAsInteger(int(tr.vTipoFreteTrans));
}

// Fills two tables: one row with the payment condition as a whole, and one row for each
// instalment, which may be none.
void danfsePagamento(TRUVeNFSeXDANFSeFR& eng, const TNFSe& n, IRUVeNFSeXProvider* p) {
    MemoryTable& cp = eng.Dados(QStringLiteral("CondicaoPagamento"));
    cp.Append();
    danfseCampo(cp, "Condicao")
        .SetAsString(p ? p->CondicaoPagToStr(n.CondicaoPagamento.Condicao) : QString());
    // This is the count the note declares. It is not taken from the list of instalments below, so
    // the two can differ.
    danfseCampo(cp, "Parcela").SetAsString(QString::number(n.CondicaoPagamento.QtdParcela));
    MemoryTable& pp = eng.Dados(QStringLiteral("CondicaoPagamentoParcelas"));
    for (int i = 0; i < n.CondicaoPagamento.Parcelas.Count(); ++i) {
        const talvex::nfse::TParcelasCollectionItem& x = *n.CondicaoPagamento.Parcelas[i];
        pp.Append();
        danfseCampo(pp, "Condicao").SetAsString(p ? p->CondicaoPagToStr(x.Condicao) : QString());
        danfseCampo(pp, "Parcela").SetAsString(x.Parcela);
        danfseCampo(pp, "DataVencimento").SetAsString(data(x.DataVencimento));
        // Written as a number because the column is an amount and its mask does the formatting,
        // unlike the text values of ItensServico.
        danfseCampo(pp, "Valor").SetAsFloat(x.Valor);
    }
}

} // namespace

// Loads one invoice into all the datasets, replacing whatever they held. It can be called again
// for the next note on the same object. Each table is filled on its own, but all of them depend on
// being emptied first.
void TRUVeNFSeXDANFSeFR::PreencherDadosNFSe(const TNFSe& n) {
    // Every filling step appends rows, so without this the previous note's rows would be printed
    // along with the new ones. The tables themselves are kept, with their columns.
    for (auto& [nome, t] : FDados)
        t->EmptyDataSet();
    // Both the component and its provider may be absent, and every use below allows for it: the
    // note's own data is still filled in, while texts that need the provider's conversions stay
    // empty. p owns nothing and is used only during this call.
    TRUVeNFSeX* c = RUVeNFSe();
    talvex::nfse::IRUVeNFSeXProvider* p = c ? c->Provider().get() : nullptr;
    // Applied to the numbers of the RPS, of the NFSe and of the one it replaces, and only when the
    // option is on; otherwise they are printed as the note holds them.
    auto grupo = [this](const QString& numero) {
        return FormatarNumeroDocumentoNFSe ? talvex::nfse::danfse::NumeroAgrupado(numero) : numero;
    };
    auto campo = [](MemoryTable& t, const char* nome) { return t.FieldByName(QString::fromUtf8(nome)); };

    MemoryTable& id = Dados(QStringLiteral("Identificacao"));
    id.Append();
    // Number and series joined without a separator, "123" and "A1" giving "123A1". The number is
    // the raw one even when grouping is on.
    campo(id, "id").SetAsString(n.IdentificacaoRps.Numero + n.IdentificacaoRps.Serie);
    campo(id, "Numero").SetAsString(grupo(n.IdentificacaoRps.Numero));
    campo(id, "Serie").SetAsString(n.IdentificacaoRps.Serie);
    campo(id, "Tipo").SetAsString(QString());
    // For 1 March 2024 this prints "01/03/2024" when Provedor is proISSNet and "03/2024" for the
    // others. Provedor is read from this object, so the choice works without a component. An
    // invalid date leaves the field unwritten.
    if (n.Competencia.isValid())
        campo(id, "Competencia")
            .SetAsString(n.Competencia.toString(Provedor == TnfseProvedor::proISSNet
                                                    ? QStringLiteral("dd/MM/yyyy")
                                                    : QStringLiteral("MM/yyyy")));
    campo(id, "NumeroNFSe").SetAsString(grupo(n.Numero));
    campo(id, "NFSeSubstituida").SetAsString(grupo(n.NfseSubstituida));
    QString emissao;
    // Without a number there is no NFSe yet, so the date of the RPS is printed. With one, only the
    // NFSe's own date counts, and an invalid one leaves the field empty. An hour of 0 is read as a
    // date without a time: "01/03/2024", against "01/03/2024 14:05:00" for an afternoon note.
    if (n.Numero.isEmpty())
        emissao = data(n.DataEmissaoRps);
    else if (n.DataEmissao.isValid())
        emissao = n.DataEmissao.time().hour() != 0
                      ? n.DataEmissao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                      : data(n.DataEmissao);
    campo(id, "DataEmissao").SetAsString(emissao);
    campo(id, "CodigoVerificacao").SetAsString(n.CodigoVerificacao);
    campo(id, "LinkNFSe").SetAsString(n.Link);

    // The parties need the issuer settings and so receive the component; the other steps need only
    // the provider's conversions.
    danfsePartes(*this, n, c);
    danfseServicos(*this, n, p);
    danfseItens(*this, n, p);

    const talvex::nfse::TDadosServico& s = n.Servico;
    MemoryTable& pa = Dados(QStringLiteral("Parametros"));
    pa.Append();
    campo(pa, "ExigibilidadeISS")
        .SetAsString(p ? p->ExigibilidadeISSDescricao(s.ExigibilidadeISS) : QString());
    // The code and the name of the same municipality: this column holds the number in
    // MunicipioIncidencia, and the column called MunicipioIncidencia holds its name.
    campo(pa, "CodigoMunicipio").SetAsString(QString::number(s.MunicipioIncidencia));
    campo(pa, "MunicipioIncidencia").SetAsString(s.xMunicipioIncidencia);
    campo(pa, "MunicipioPrestacao").SetAsString(s.MunicipioPrestacaoServico);
    campo(pa, "OutrasInformacoes").SetAsString(n.OutrasInformacoes);
    campo(pa, "InformacoesComplementares").SetAsString(n.InformacoesComplementares);
    campo(pa, "CodigoObra").SetAsString(n.ConstrucaoCivil.CodigoObra);
    campo(pa, "Art").SetAsString(n.ConstrucaoCivil.Art);
    campo(pa, "Imagem").SetAsString(Prestador().Logo);
    // The flag is inverted in the table: "0" means the logo is expanded and "1" that it is not.
    // The city's logo below follows the same setting.
    campo(pa, "LogoExpandido").SetAsString(ExpandeLogoMarca ? QStringLiteral("0") : QStringLiteral("1"));
    // The bytes are loaded from the whole setting, while the Imagem column above keeps at most 256
    // characters of its text.
    campo(pa, "LogoCarregado").SetValue(logo(Prestador().Logo));
    campo(pa, "imgPrefeitura").SetAsString(Logo);
    campo(pa, "LogoPrefExpandido").SetAsString(ExpandeLogoMarca ? QStringLiteral("0") : QStringLiteral("1"));
    campo(pa, "LogoPrefCarregado").SetValue(logo(Logo));
    campo(pa, "Nome_Prefeitura").SetAsString(Prefeitura);
    QString mensagem;
    // Any one of the four signs is enough: the flag set on this object, a cancellation date in the
    // note, or the cancelled status of the NFSe or of the RPS.
    if (Cancelada || n.NfseCancelamento.DataHora.isValid() || n.SituacaoNfse == TStatusNFSe::snCancelado ||
        n.StatusRps == TStatusRPS::srCancelado)
        mensagem = QStringLiteral("NFSe CANCELADA");
    // Both notices can apply, each on its own line; together they take 58 characters, within the
    // 60 of Mensagem0. When only this one applies, trimmed() removes the line break left at the
    // start.
    if (c && c->Configuracoes().WebServices().Ambiente == TRUVeTipoAmbiente::taHomologacao)
        mensagem = (mensagem + QStringLiteral("\r\nAMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL")).trimmed();
    campo(pa, "Mensagem0").SetAsString(mensagem);
    // A system name left empty is replaced by the default credit text, so this field does not
    // depend on the caller having set it.
    campo(pa, "Sistema").SetAsString(Sistema.isEmpty() ? DFeCreditoSistema() : Sistema);
    campo(pa, "Usuario").SetAsString(Usuario);
    campo(pa, "Site").SetAsString(Site);
    campo(pa, "NaturezaOperacao")
        .SetAsString(p ? p->NaturezaOperacaoDescricao(n.NaturezaOperacao) : QString());
    campo(pa, "RegimeEspecialTributacao")
        .SetAsString(p ? p->RegimeEspecialTributacaoDescricao(n.RegimeEspecialTributacao) : QString());
    campo(pa, "OptanteSimplesNacional")
        .SetAsString(p ? p->SimNaoDescricao(n.OptanteSimplesNacional) : QString());
    campo(pa, "IncentivadorCultural").SetAsString(p ? p->SimNaoDescricao(n.IncentivadorCultural) : QString());
    campo(pa, "TipoRecolhimento").SetAsString(n.TipoRecolhimento);
    campo(pa, "id_sis_legado").SetAsInteger(n.id_sis_legado);
    campo(pa, "ValorCredito").SetAsFloat(n.ValorCredito);

    danfseTransportadora(*this, n);
    danfsePagamento(*this, n, p);
}
