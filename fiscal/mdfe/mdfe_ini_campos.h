#pragma once

// The keys of the MDF-e INI form described once, as data: key, value form, reader default, the layout
// element it mirrors and the model member. The reader and the writer both walk these tables; which section,
// which list and which condition stay code. Values travel in one explicit form, whatever the machine's
// locale: decimals with a comma, dates as dd/mm/yyyy hh:nn:ss.

#include "fiscal/dfe/entrada_texto.h"
#include "fiscal/dfe/ini_forma.h"
#include "fiscal/dfe/ini_tabelas.h"
#include "fiscal/mdfe/mdfe_model.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/base/ini_file.h"

namespace talvex::mdfe::ini {

enum class Forma { Texto, Inteiro, Decimal, Data, Codigo };
using talvex::dfe::ini::Local;

// Value forms; decimals and dates are read by the frame's INI value readers (ini_forma.h), which refuse a
// text that is no number or no date naming its key and section.
// Decimal, or hexadecimal after "0x"; false when it is no number.
bool lerInteiro(const QString& s, int& v);
QString decimalParaTexto(double v);
// The time is left out when it is 00:00:00; no date is the empty text.
QString dataParaTexto(const QDateTime& d);

// Line breaks and other control characters, and a backslash that would start an escape, become "\xHH";
// every other character is written as it is.
QString escapar(const QString& s);
// The value of a key with its escapes decoded; the default as it is when the key is absent.
QString lerValor(TCustomIniFile& ini, const QString& secao, const QString& chave, const QString& padrao);

template <class T> struct CampoIni {
    const char* chave;
    Forma forma;
    // What an absent key gives; nullptr: the reader supplies it.
    const char* padrao;
    // The element of the layout the key carries; nullptr: the key's own name; "": none.
    const char* elemento;
    std::function<QString(const T&)> escrever;
    // Given where the text came from, for the refusal of a number or a date that is none.
    std::function<void(T&, const QString&, const Local&)> ler;

    QString chaveTexto() const { return QString::fromLatin1(chave); }
    QString elementoTexto() const { return QString::fromLatin1(elemento ? elemento : chave); }
};

template <class T> using Campos = std::vector<CampoIni<T>>;

template <class T>
CampoIni<T> texto(const char* chave, QString T::*m, const char* padrao = "", const char* elemento = nullptr) {
    return {chave,
            Forma::Texto,
            padrao,
            elemento,
            [m](const T& o) { return o.*m; },
            [m](T& o, const QString& s, const Local&) { o.*m = s; }};
}

template <class T>
CampoIni<T> inteiro(const char* chave, int T::*m, const char* padrao = "0", const char* elemento = nullptr) {
    return {chave,
            Forma::Inteiro,
            padrao,
            elemento,
            [m](const T& o) { return QString::number(o.*m); },
            [m, padrao](T& o, const QString& s, const Local&) {
                int v = 0;
                if (!lerInteiro(s, v) && !(padrao && lerInteiro(QString::fromLatin1(padrao), v)))
                    v = 0;
                o.*m = v;
            }};
}

template <class T> CampoIni<T> decimal(const char* chave, double T::*m, const char* elemento = nullptr) {
    return {chave, Forma::Decimal, "0", elemento, [m](const T& o) { return decimalParaTexto(o.*m); },
            // An empty value is zero; any other text must be a number.
            [m](T& o, const QString& s, const Local& l) {
                o.*m = s.trimmed().isEmpty() ? 0 : talvex::dfe::ini::decimalOuRecusar(s, l);
            }};
}

template <class T> CampoIni<T> data(const char* chave, QDateTime T::*m, const char* elemento = nullptr) {
    return {
        chave, Forma::Data, "0", elemento, [m](const T& o) { return dataParaTexto(o.*m); },
        // The offset a date-time was given with is kept.
        [m](T& o, const QString& s, const Local& l) { o.*m = talvex::dfe::ini::dataHoraOuRecusar(s, l); }};
}

// A coded value through its conversion pair; a text that is no code gives what the conversion gives.
template <class T, class E>
CampoIni<T> codigo(const char* chave, E T::*m, QString (*para)(E), E (*de)(bool&, const QString&),
                   const char* padrao = "", const char* elemento = nullptr) {
    return {chave,
            Forma::Codigo,
            padrao,
            elemento,
            [m, para](const T& o) { return para(o.*m); },
            [m, de](T& o, const QString& s, const Local&) {
                bool ok = false;
                o.*m = de(ok, s);
            }};
}

// A table as the schema check sees it: the layout group it mirrors, its elements and their forms.
struct TabelaDescrita {
    const char* grupo;
    QStringList elementos;
    std::vector<Forma> formas;
};
// A table of the form, entered where it is defined in the list of described tables (dfe/ini_tabelas.h).
template <class T> using TabelaDeCampos = talvex::dfe::ini::TabelaDoArquivo<Campos<T>, TabelaDescrita>;
using talvex::dfe::ini::TabelasDoArquivo;

// The tables, one per section kind.
using namespace RUVeMDFe;
extern const TabelaDeCampos<TIde> camposIde;
extern const TabelaDeCampos<TinfMunCarregaCollectionItem> camposCarrega;
extern const TabelaDeCampos<TinfPercursoCollectionItem> camposPercurso;
extern const TabelaDeCampos<Temit> camposEmit;
extern const TabelaDeCampos<TenderEmit> camposEnderEmit;
extern const TabelaDeCampos<Trodo> camposRodo;
extern const TabelaDeCampos<TinfANTT> camposInfANTT;
extern const TabelaDeCampos<TinfCIOTCollectionItem> camposCIOT;
extern const TabelaDeCampos<TvalePed> camposValePed;
extern const TabelaDeCampos<TdispCollectionItem> camposDisp;
extern const TabelaDeCampos<TinfContratanteCollectionItem> camposContratante;
extern const TabelaDeCampos<TinfContrato> camposContrato;
extern const TabelaDeCampos<TinfPagCollectionItem> camposPag;
extern const TabelaDeCampos<TCompCollectionItem> camposComp;
extern const TabelaDeCampos<TInfPrazoCollectionItem> camposPrazo;
extern const TabelaDeCampos<TinfBanc> camposBanc;
extern const TabelaDeCampos<TveicTracao> camposVeicTracao;
extern const TabelaDeCampos<TveicReboqueCollectionItem> camposReboque;
// The owner's keys; the trailer's owner has no "ISENTO" default.
extern const TabelaDeCampos<Tprop> camposPropTracao;
const Campos<Tprop>& camposPropReboque();
extern const TabelaDeCampos<TcondutorCollectionItem> camposCondutor;
extern const TabelaDeCampos<TlacresCollectionItem> camposLacre;
extern const TabelaDeCampos<Taereo> camposAereo;
extern const TabelaDeCampos<Taquav> camposAquav;
extern const TabelaDeCampos<TinfTermCarregCollectionItem> camposTermCarreg;
extern const TabelaDeCampos<TinfTermDescarregCollectionItem> camposTermDescarreg;
extern const TabelaDeCampos<TinfEmbCombCollectionItem> camposEmbComb;
extern const TabelaDeCampos<TinfUnidCargaVaziaCollectionItem> camposUnidCargaVazia;
extern const TabelaDeCampos<TinfUnidTranspVaziaCollectionItem> camposUnidTranspVazia;
extern const TabelaDeCampos<Tferrov> camposFerrov;
extern const TabelaDeCampos<TvagCollectionItem> camposVag;
extern const TabelaDeCampos<TinfMunDescargaCollectionItem> camposDescarga;
extern const TabelaDeCampos<TinfCTeCollectionItem> camposCTe;
extern const TabelaDeCampos<TinfNFeCollectionItem> camposNFe;
extern const TabelaDeCampos<TinfMDFeTranspCollectionItem> camposMDFeTransp;
extern const TabelaDeCampos<TPeriCollectionItem> camposPeri;
extern const TabelaDeCampos<TinfNFePrestParcialCollectionItem> camposPrestParcial;
extern const TabelaDeCampos<TinfEntregaParcial> camposEntregaParcial;
extern const TabelaDeCampos<TinfUnidTranspCollectionItem> camposUnidTransp;
extern const TabelaDeCampos<TinfUnidCargaCollectionItem> camposUnidCarga;
extern const TabelaDeCampos<TSegCollectionItem> camposSeg;
const Campos<TAverCollectionItem>& camposAver();
extern const TabelaDeCampos<TprodPred> camposProdPred;
extern const TabelaDeCampos<TinfLocal> camposLocal;
// Written keys; the reader also takes qCT and qNF.
const Campos<Ttot>& camposTot();
extern const TabelaDeCampos<Ttot> camposTotLeitura;
extern const TabelaDeCampos<TinfAdic> camposInfAdic;
extern const TabelaDeCampos<TinfRespTec> camposRespTec;

// Every table with the layout group it mirrors, for the check against the schema package.
std::vector<TabelaDescrita> tabelasDescritas();

// Writes the keys of a table in one section, in table order.
template <class T>
void gravarCampos(TCustomIniFile& ini, const QString& secao, const T& o, const Campos<T>& c) {
    for (const CampoIni<T>& f : c)
        ini.WriteString(secao, f.chaveTexto(), escapar(f.escrever(o)));
}

// Reads the keys of a table from one section: an absent key gives its default (a table default of nullptr
// asks the reader), a present one its value, escapes decoded.
template <class T>
void lerCampos(TCustomIniFile& ini, const QString& secao, T& o, const Campos<T>& c,
               const std::function<QString(const char*)>& padraoDoLeitor = {}) {
    for (const CampoIni<T>& f : c) {
        const QString padrao =
            f.padrao ? QString::fromLatin1(f.padrao) : (padraoDoLeitor ? padraoDoLeitor(f.chave) : QString());
        f.ler(o, lerValor(ini, secao, f.chaveTexto(), padrao), Local{secao, f.chaveTexto()});
    }
}

} // namespace talvex::mdfe::ini
