#pragma once

// The keys of the MDF-e INI form described once, as data: key, value form, reader default, the layout
// element it mirrors and the model member. The reader and the writer both walk these tables; which section,
// which list and which condition stay code. Values travel in one explicit form, whatever the machine's
// locale: decimals with a comma, dates as dd/mm/yyyy hh:nn:ss.

#include "fiscal/mdfe/mdfe_model.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/base/ini_file.h"

namespace talvex::mdfe::ini {

enum class Forma { Texto, Inteiro, Decimal, Data, Codigo };

// Value forms.
QString inteiroParaTexto(int v);
// Decimal, or hexadecimal after "0x"; false when it is no number.
bool lerInteiro(const QString& s, int& v);
QString decimalParaTexto(double v);
double lerDecimal(const QString& s);
// The time is left out when it is 00:00:00; no date is the empty text.
QString dataParaTexto(const QDateTime& d);
// "0" or empty: no date; a text that is no date raises EConvertError.
QDateTime lerData(const QString& s);

// Line breaks and other control characters, and a backslash that would start an escape, become "\xHH";
// every other character is written as it is.
QString escapar(const QString& s);
QString desescapar(const QString& s);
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
    std::function<void(T&, const QString&)> ler;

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
            [m](T& o, const QString& s) { o.*m = s; }};
}

template <class T>
CampoIni<T> inteiro(const char* chave, int T::*m, const char* padrao = "0", const char* elemento = nullptr) {
    return {chave,
            Forma::Inteiro,
            padrao,
            elemento,
            [m](const T& o) { return inteiroParaTexto(o.*m); },
            [m, padrao](T& o, const QString& s) {
                int v = 0;
                if (!lerInteiro(s, v) && !(padrao && lerInteiro(QString::fromLatin1(padrao), v)))
                    v = 0;
                o.*m = v;
            }};
}

template <class T> CampoIni<T> decimal(const char* chave, double T::*m, const char* elemento = nullptr) {
    return {chave,
            Forma::Decimal,
            "0",
            elemento,
            [m](const T& o) { return decimalParaTexto(o.*m); },
            [m](T& o, const QString& s) { o.*m = lerDecimal(s); }};
}

template <class T> CampoIni<T> data(const char* chave, QDateTime T::*m, const char* elemento = nullptr) {
    return {chave,
            Forma::Data,
            "0",
            elemento,
            [m](const T& o) { return dataParaTexto(o.*m); },
            [m](T& o, const QString& s) { o.*m = lerData(s); }};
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
            [m, de](T& o, const QString& s) {
                bool ok = false;
                o.*m = de(ok, s);
            }};
}

// The tables, one per section kind.
using namespace RUVeMDFe;
const Campos<TIde>& camposIde();
const Campos<TinfMunCarregaCollectionItem>& camposCarrega();
const Campos<TinfPercursoCollectionItem>& camposPercurso();
const Campos<Temit>& camposEmit();
const Campos<TenderEmit>& camposEnderEmit();
const Campos<Trodo>& camposRodo();
const Campos<TinfANTT>& camposInfANTT();
const Campos<TinfCIOTCollectionItem>& camposCIOT();
const Campos<TvalePed>& camposValePed();
const Campos<TdispCollectionItem>& camposDisp();
const Campos<TinfContratanteCollectionItem>& camposContratante();
const Campos<TinfContrato>& camposContrato();
const Campos<TinfPagCollectionItem>& camposPag();
const Campos<TCompCollectionItem>& camposComp();
const Campos<TInfPrazoCollectionItem>& camposPrazo();
const Campos<TinfBanc>& camposBanc();
const Campos<TveicTracao>& camposVeicTracao();
const Campos<TveicReboqueCollectionItem>& camposReboque();
// The owner's keys; the trailer's owner has no "ISENTO" default.
const Campos<Tprop>& camposPropTracao();
const Campos<Tprop>& camposPropReboque();
const Campos<TcondutorCollectionItem>& camposCondutor();
const Campos<TlacresCollectionItem>& camposLacre();
const Campos<Taereo>& camposAereo();
const Campos<Taquav>& camposAquav();
const Campos<TinfTermCarregCollectionItem>& camposTermCarreg();
const Campos<TinfTermDescarregCollectionItem>& camposTermDescarreg();
const Campos<TinfEmbCombCollectionItem>& camposEmbComb();
const Campos<TinfUnidCargaVaziaCollectionItem>& camposUnidCargaVazia();
const Campos<TinfUnidTranspVaziaCollectionItem>& camposUnidTranspVazia();
const Campos<Tferrov>& camposFerrov();
const Campos<TvagCollectionItem>& camposVag();
const Campos<TinfMunDescargaCollectionItem>& camposDescarga();
const Campos<TinfCTeCollectionItem>& camposCTe();
const Campos<TinfNFeCollectionItem>& camposNFe();
const Campos<TinfMDFeTranspCollectionItem>& camposMDFeTransp();
const Campos<TPeriCollectionItem>& camposPeri();
const Campos<TinfNFePrestParcialCollectionItem>& camposPrestParcial();
const Campos<TinfEntregaParcial>& camposEntregaParcial();
const Campos<TinfUnidTranspCollectionItem>& camposUnidTransp();
const Campos<TinfUnidCargaCollectionItem>& camposUnidCarga();
const Campos<TSegCollectionItem>& camposSeg();
const Campos<TAverCollectionItem>& camposAver();
const Campos<TprodPred>& camposProdPred();
const Campos<TinfLocal>& camposLocal();
// Written keys; the reader also takes qCT and qNF.
const Campos<Ttot>& camposTot();
const Campos<Ttot>& camposTotLeitura();
const Campos<TinfAdic>& camposInfAdic();
const Campos<TinfRespTec>& camposRespTec();

// Every table with the layout group it mirrors, for the check against the schema package.
struct TabelaDescrita {
    const char* grupo;
    QStringList elementos;
    std::vector<Forma> formas;
};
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
        f.ler(o, lerValor(ini, secao, f.chaveTexto(), padrao));
    }
}

} // namespace talvex::mdfe::ini
