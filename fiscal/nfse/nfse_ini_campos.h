#pragma once

// The keys of the NFS-e INI form described once, as data: key, value form, the reader's default, the element
// of the national layout it mirrors, whether it is written, read or both, and the model member. The writer
// and the reader both walk these tables; which section, which list and which condition stay code. Values
// travel in one explicit form, whatever the machine's locale: decimals with a comma (a point is read as
// well), dates dd/mm/yyyy and date-times dd/mm/yyyy hh:nn:ss.

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_provider.h"

#include "platform/base/ini_file.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace talvex::nfse::ini {

enum class Forma { Texto, Inteiro, Decimal, Data, DataHora, Booleano, Codigo };
enum class Uso { Ambos, Escrito, Lido };

// What a key's conversion needs besides its value: the provider's codes and line-break string.
struct Contexto {
    IRUVeNFSeXProvider* provedor; // none for the records that use no provider codes
    QString quebra;
};

// ---- value forms

QString inteiroParaTexto(qint64 v);
// A whole number (an optional sign and digits, blanks around); false otherwise.
bool lerInteiro(const QString& s, int& v);
// Up to 15 significant digits, shortest form, decimal comma, no thousands separator; "0" for zero.
QString decimalParaTexto(double v);
// "." or "," as the decimal separator; the empty text is 0; false for a text that is no number.
bool lerDecimalIni(const QString& s, double& v);
// The amounts of the model with every digit they hold (no exponent, no trailing zeros).
QString decimalParaTexto(const DecimalExato& v);
bool lerDecimalIni(const QString& s, DecimalExato& v);
QString dataParaTexto(const QDateTime& d);
// The time is left out when it is midnight; no date is the empty text.
QString dataHoraParaTexto(const QDateTime& d);
// Day, month, year ("/", "-" or "." between them) and an optional time, or an ISO date-time that keeps its
// offset; the empty text and "0" are no date. False for a text that is no date.
bool lerDataHoraIni(const QString& s, QDateTime& d);

// CR, LF, every other control character, a backslash that would start an escape, and blanks or quotes at
// either end (which an INI line loses) become "\xHH"; every other character is written as it is.
QString escaparIni(const QString& s);
// The "\xHH" escapes of one value decoded; applied after the text is split into sections and keys, so an
// escaped line break never starts a section.
QString desescaparIni(const QString& s);

// Line breaks of the texts that travel with the provider's line-break string. "OutrasInformacoes" replaces
// CR LF; "Discriminacao" and "Descricao" take CR LF and lone CR as LF first. An empty string replaces
// nothing (the escapes carry the breaks).
QString quebraParaProvedor(const QString& s, const QString& quebra);
QString quebraNormalizadaParaProvedor(const QString& s, const QString& quebra);
QString quebraDoProvedor(const QString& s, const QString& quebra);

// ---- the key description

// The default of the date keys that an absent key sets to the moment of reading.
inline constexpr const char kPadraoAgora[] = "\x01"
                                             "agora";

template <class T> struct CampoIni {
    const char* chave;
    Forma forma;
    // What an absent key gives; nullptr: an absent key, and for dates an empty one, leaves the member.
    const char* padrao;
    // The element of the national layout the key carries; nullptr: none.
    const char* elemento;
    Uso uso;
    std::function<QString(const T&, Contexto&)> escrever;
    // False when the text is no value of the key's form.
    std::function<bool(T&, const QString&, Contexto&)> ler;
    // Written only when this holds; empty: always.
    std::function<bool(const T&)> condicao = {};
    // A legend written as a comment line before the key when the form is documented.
    const char* legenda = nullptr;

    QString chaveTexto() const { return QString::fromLatin1(chave); }
    bool escrito() const { return uso != Uso::Lido; }
    bool lido() const { return uso != Uso::Escrito; }
    CampoIni se(std::function<bool(const T&)> c) && {
        condicao = std::move(c);
        return std::move(*this);
    }
    CampoIni comLegenda(const char* l) && {
        legenda = l;
        return std::move(*this);
    }
    CampoIni el(const char* e) && {
        elemento = e;
        return std::move(*this);
    }
    CampoIni apenas(Uso u) && {
        uso = u;
        return std::move(*this);
    }
};

template <class T> using Campos = std::vector<CampoIni<T>>;

// A member reached from the object a table describes: [](auto& o) -> auto& { return o.a.b; }.
#define TALVEX_NFSE_M(caminho)                                                                               \
    [](auto& o) -> auto& {                                                                                   \
        return o.caminho;                                                                                    \
    }

template <class T, class A> CampoIni<T> texto(const char* chave, A m, const char* padrao = "") {
    return {chave,
            Forma::Texto,
            padrao,
            nullptr,
            Uso::Ambos,
            [m](const T& o, Contexto&) { return QString(m(o)); },
            [m](T& o, const QString& s, Contexto&) {
                m(o) = s;
                return true;
            }};
}

// A key of one value form: the member written by para and read by de (false: the text is no such value).
template <class T, class V, class A, class Para>
CampoIni<T> valor(const char* chave, Forma forma, const char* padrao, A m, Para para,
                  bool (*de)(const QString&, V&)) {
    return {chave,
            forma,
            padrao,
            nullptr,
            Uso::Ambos,
            [m, para](const T& o, Contexto&) { return para(m(o)); },
            [m, de](T& o, const QString& s, Contexto&) {
                std::remove_cvref_t<decltype(m(o))> v{};
                if (!de(s, v))
                    return false;
                m(o) = v;
                return true;
            }};
}

// The readings of the forms: an empty text is 0 (no date), "0" and the empty text are no date.
bool lerInteiroOuVazio(const QString& s, int& v);
bool lerBooleano(const QString& s, bool& v);
bool lerDataOuAgora(const QString& s, QDateTime& v);
inline QString booleanoParaTexto(bool v) {
    return v ? QStringLiteral("1") : QStringLiteral("0");
}
inline QString inteiroParaTextoInt(int v) {
    return inteiroParaTexto(v);
}

template <class T, class A> CampoIni<T> inteiro(const char* chave, A m, const char* padrao = "0") {
    return valor<T, int>(chave, Forma::Inteiro, padrao, m, &inteiroParaTextoInt, &lerInteiroOuVazio);
}
template <class T, class A> CampoIni<T> decimal(const char* chave, A m, const char* padrao = "0") {
    using V = std::remove_cvref_t<decltype(m(std::declval<T&>()))>;
    return valor<T, V>(
        chave, Forma::Decimal, padrao, m, [](const V& x) { return decimalParaTexto(x); }, &lerDecimalIni);
}
template <class T, class A>
CampoIni<T> data(const char* chave, A m, const char* = nullptr, const char* padrao = "") {
    return valor<T, QDateTime>(chave, Forma::Data, padrao, m, &dataParaTexto, &lerDataOuAgora);
}
template <class T, class A>
CampoIni<T> dataHora(const char* chave, A m, const char* = nullptr, const char* padrao = "") {
    return valor<T, QDateTime>(chave, Forma::DataHora, padrao, m, &dataHoraParaTexto, &lerDataOuAgora);
}
template <class T, class A> CampoIni<T> booleano(const char* chave, A m, const char* padrao = "0") {
    return valor<T, bool>(chave, Forma::Booleano, padrao, m, &booleanoParaTexto, &lerBooleano);
}

// A code of a fixed table (letter case ignored; a text that is no code gives the type's first value).
template <class T, class A, class E>
CampoIni<T> codigo(const char* chave, A m, QString (*para)(E), E (*de)(bool&, const QString&),
                   const char* padrao = "", const char* elemento = nullptr) {
    return {chave,
            Forma::Codigo,
            padrao,
            elemento,
            Uso::Ambos,
            [m, para](const T& o, Contexto&) { return para(m(o)); },
            [m, de](T& o, const QString& s, Contexto&) {
                bool ok = false;
                m(o) = de(ok, s);
                return true;
            }};
}

// A code of the provider's own table.
template <class T, class A, class E>
CampoIni<T> codigoProvedor(const char* chave, A m, QString (IRUVeNFSeXProvider::*para)(E),
                           E (IRUVeNFSeXProvider::*de)(bool&, const QString&), const char* padrao = "",
                           const char* elemento = nullptr) {
    return {chave,
            Forma::Codigo,
            padrao,
            elemento,
            Uso::Ambos,
            [m, para](const T& o, Contexto& c) { return (c.provedor->*para)(m(o)); },
            [m, de](T& o, const QString& s, Contexto& c) {
                bool ok = false;
                m(o) = (c.provedor->*de)(ok, s);
                return true;
            }};
}

// A code of the strict tax-reform tables: a text that is no code raises ERUVeException naming the type.
template <class T, class A, class E>
CampoIni<T> codigoEstrito(const char* chave, A m, QString (*para)(E), E (*de)(const QString&),
                          const char* padrao, const char* elemento = nullptr) {
    return {chave,
            Forma::Codigo,
            padrao,
            elemento,
            Uso::Ambos,
            [m, para](const T& o, Contexto&) { return para(m(o)); },
            [m, de](T& o, const QString& s, Contexto&) {
                m(o) = de(s);
                return true;
            }};
}

// ---- the tables, one per section kind (their keys in the written order)

const Campos<TNFSe>& camposIdentificacaoNFSe();
const Campos<TNFSe>& camposEmitente();
const Campos<TNFSe>& camposValoresNFSe();
const Campos<TNFSe>& camposNFSeCancelamento();
const Campos<TNFSe>& camposIdentificacaoRps();
const Campos<TNFSe>& camposNFSeSubstituicao();
const Campos<TNFSe>& camposRpsSubstituido();
const Campos<TNFSe>& camposPrestador();
const Campos<TNFSe>& camposTomador();
const Campos<TNFSe>& camposIntermediario();
const Campos<TNFSe>& camposComercioExterior();
const Campos<TNFSe>& camposConstrucaoCivil();
const Campos<TNFSe>& camposConstrucaoCivilEndereco();
const Campos<TNFSe>& camposEvento();
const Campos<TNFSe>& camposInformacoesComplementares();
const Campos<TgItemPedCollectionItem>& camposgItemPed();
const Campos<TDocDeducaoCollectionItem>& camposDocumentosDeducoes();
const Campos<TInfoPessoa>& camposDocumentosDeducoesFornecedor();
const Campos<TNFSe>& campostribMun();
const Campos<TNFSe>& campostribFederal();
const Campos<TNFSe>& campostotTrib();
const Campos<TItemServicoCollectionItem>& camposItens();
const Campos<TDadosDeducao>& camposDeducaoDoItem();
const Campos<TDeducaoCollectionItem>& camposDeducoes();
const Campos<TNFSe>& camposLocacaoSubLocacao();
const Campos<TNFSe>& camposRodoviaria();
const Campos<TQuartoCollectionItem>& camposQuartos();
const Campos<TDespesaCollectionItem>& camposDespesas();
const Campos<TGenericosCollectionItem>& camposGenericos();
const Campos<TImpostoCollectionItem>& camposImpostos();
const Campos<TemailCollectionItem>& camposEmail();
const Campos<TNFSe>& camposTransportadora();
const Campos<TNFSe>& camposCondicaoPagamento();
const Campos<TNFSe>& camposCondicaoPagamentoVencimento();
const Campos<TParcelasCollectionItem>& camposParcelas();
const Campos<TNFSe>& camposServico();
const Campos<TNFSe>& camposValores();
const Campos<TNFSe>& camposOrgaoGerador();
const Campos<TIBSCBSDPS>& camposIBSCBSDPS();
const Campos<TgRefNFSeCollectionItem>& camposgRefNFSe();
const Campos<TDadosdaPessoa>& camposDestinatario();
const Campos<TDadosimovel>& camposImovel();
const Campos<TdocumentosCollectionItem>& camposDocumentos();
const Campos<TgIBSCBS>& camposgIBSCBS();
const Campos<TgTribRegular>& camposgTribRegular();
const Campos<TgDif>& camposgDif();
const Campos<TIBSCBSNfse>& camposIBSCBSNFSE();
const Campos<TvaloresIBSCBS>& camposIBSCBSValoresNFSE();
const Campos<TtotCIBS>& camposTotCIBS();
const Campos<TgTribRegularNFSe>& camposgTribRegularNFSe();
const Campos<TgTribCompraGov>& camposgTribCompraGov();
const Campos<TgIBS>& camposTotgIBS();
const Campos<TgCBS>& camposTotgCBS();

// Every table whose keys mirror elements of the national layout, with the group of the layout it mirrors,
// for the check against the schema package: the mirrored element names and the keys' forms.
struct TabelaDescrita {
    const char* secao;
    const char* grupo;
    QStringList chaves;
    QStringList elementos;
    std::vector<Forma> formas;
};
std::vector<TabelaDescrita> tabelasDescritas();

// The text split once into sections and keys, looked up by name without regard to case, as the settings
// files are read (a key's value trimmed and stripped of one pair of surrounding quotes, the first of
// duplicate keys winning); read only. A note of a thousand items reads in one pass.
class IniLido : public TCustomIniFile {
public:
    explicit IniLido(const QString& texto);
    ~IniLido() override;
    QString ReadString(const QString& Section, const QString& Ident, const QString& Default) override;
    QStringList ReadSection(const QString& Section) override;
    QStringList ReadSections() override;
    QStringList ReadSectionValues(const QString& Section) override;
    void WriteString(const QString&, const QString&, const QString&) override {}
    void EraseSection(const QString&) override {}
    void DeleteKey(const QString&, const QString&) override {}
    void UpdateFile() override {}

private:
    struct Secao;
    QHash<QString, Secao*> FSecoes;
    std::vector<std::unique_ptr<Secao>> FDonos;
};

// ---- walking a table

// A value that is no number or date, named by section and key.
QString erroDeValor(const QString& secao, const QString& chave, const QString& valor, Forma forma);

// Reads the table's keys from one section: an absent key gives its default (or leaves the member when the
// table names none), a present one its value with escapes decoded. Values of the wrong form are added to
// erros and leave their member.
// The value of a key with its escapes decoded, or the default when the key is absent; ausente tells which.
QString lerValorIni(TCustomIniFile& ini, const QString& secao, const QString& chave, const QString& padrao,
                    bool* ausente = nullptr);

template <class T>
void lerCampos(TCustomIniFile& ini, const QString& secao, T& o, const Campos<T>& c, Contexto& ctx,
               QStringList& erros) {
    for (const CampoIni<T>& f : c) {
        if (!f.lido())
            continue;
        bool ausente = false;
        const QString v =
            lerValorIni(ini, secao, f.chaveTexto(), QString::fromLatin1(f.padrao ? f.padrao : ""), &ausente);
        if (!f.padrao && (ausente || (f.forma != Forma::Texto && v.trimmed().isEmpty())))
            continue;
        if (!f.ler(o, v, ctx))
            erros << erroDeValor(secao, f.chaveTexto(), v, f.forma);
    }
}

// ---- one reading of a form

// The section of a numbered group: its name and the 1-based index left-padded with zeros to its width.
inline QString secaoNumerada(const char* grupo, int i, int digitos) {
    return QString::fromLatin1(grupo) + QString::number(i).rightJustified(digitos, QLatin1Char('0'));
}

// The state of one reading of a form: the ini store, the provider's context and what did not read.
struct LeituraIni {
    TCustomIniFile& ini;
    Contexto ctx;
    QStringList erros;

    bool existe(const QString& secao) { return ini.SectionExists(secao); }
    bool tem(const QString& secao, const char* chave) {
        return ini.ValueExists(secao, QString::fromLatin1(chave));
    }
    QString valor(const QString& secao, const char* chave, const QString& padrao = QString()) {
        return lerValorIni(ini, secao, QString::fromLatin1(chave), padrao);
    }
    template <class T> void ler(const QString& secao, T& o, const Campos<T>& c) {
        lerCampos(ini, secao, o, c, ctx, erros);
    }
    // Whether a numbered list goes on at this section: its stop key present, not "FIM" and, where the list
    // says so, not empty.
    bool continua(const QString& secao, const char* parada, bool vazioPara) {
        bool ausente = false;
        const QString v = lerValorIni(ini, secao, QString::fromLatin1(parada), QString(), &ausente);
        return !ausente && v != QLatin1String("FIM") && !(vazioPara && v.isEmpty());
    }
    template <class L, class T = std::remove_pointer_t<decltype(std::declval<L&>().New())>>
    void lista(L& l, const char* grupo, int digitos, const char* parada, bool vazioPara, const Campos<T>& c) {
        for (int i = 1;; ++i) {
            const QString sec = secaoNumerada(grupo, i, digitos);
            if (!continua(sec, parada, vazioPara))
                break;
            ler(sec, *l.New(), c);
        }
    }
    // A field with a written key and the reader's own: the reader's key counts when present, the written one
    // otherwise, and the default when neither is there.
    template <class T>
    void alternativa(const QString& secao, T& o, const Campos<T>& c, const char* escrita, const char* propria,
                     const char* padrao) {
        if (tem(secao, escrita) || tem(secao, propria))
            return;
        for (const CampoIni<T>& f : c)
            if (f.chaveTexto().compare(QString::fromLatin1(escrita), Qt::CaseInsensitive) == 0)
                f.ler(o, QString::fromLatin1(padrao), ctx);
    }
};

} // namespace talvex::nfse::ini
