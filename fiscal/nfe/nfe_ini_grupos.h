#pragma once

// The group steps of the NF-e INI form, one file per group, called in order by nfe_ini.cpp. A new group
// adds its file, its two steps and its tables here and its place in the order there.

#include "fiscal/nfe/nfe_ini_campos.h"

#include <initializer_list>
#include <optional>
#include <vector>

class TNFe;
class TDetCollectionItem;
class TProd;
class TImposto;
class TNFeIniReader;

namespace talvex::nfe::ini {

struct Leitura {
    const IniTexto& ini;
    TNFe& nfe;
    const TNFeIniReader& leitor;
};

struct Escrita {
    IniTexto& ini;
    const TNFe& nfe;
    QString quebraLinha;

    template <class T> void gravar(const QString& secao, const T& o, const Chaves<T>& tabela) {
        gravarChaves(ini, secao, o, tabela, quebraLinha);
    }
    void gravar(const QString& secao, const QString& chave, const QString& valor) {
        ini.gravar(secao, chave, escapar(valor, quebraLinha));
    }
};

// The first of two section names that exists, else the second (the older spelling).
QString secaoOu(const IniTexto& ini, const char* nova, const char* antiga);
// Raises ERUVeNFeException when a list holds more entries than its sections can number.
void conferirLimite(int quantidade, const char* lista, int largura);
void conferirLimite(int quantidade, const QString& lista, int largura);
// The text of the first of the names present in the section (a key before its older names); nothing when
// none is present or the text is empty or "FIM" (the key has no value).
inline std::optional<QString> comValor(const IniTexto& ini, const QString& secao,
                                       std::initializer_list<const char*> nomes) {
    return valorOuFim(ini, secao, nomes);
}
// The same for a single key.
inline bool temValor(const IniTexto& ini, const QString& secao, const char* nome) {
    return comValor(ini, secao, {nome}).has_value();
}

// The name of a numbered section: the prefix and the number in the family's width.
inline QString numeradaDe(const char* prefixo, int k, int largura = 3) {
    return numerada(QString::fromLatin1(prefixo), k, largura);
}

// The writers' test of an amount: greater than zero.
inline bool positivo(const Currency& c) {
    return c.raw() > 0;
}

// Reads a numbered list: k = 1, 2, ... up to the last number the width can name, the section `nome(k)`;
// stops at the first k whose section `entra` refuses.
template <class Nome, class Entra, class Ler>
void lerNumeradas(int largura, const Nome& nome, const Entra& entra, const Ler& ler) {
    for (int k = 1; k <= maximoNumerado(largura); ++k) {
        const QString s = nome(k);
        if (!entra(s))
            return;
        ler(s, k);
    }
}

// Writes the entries of a list that `conta` keeps (an entry whose end key is empty would end the list when
// read back, so it is left out), numbered from 1 without gaps. Raises before writing anything when more
// entries are kept than the width can number.
template <class Lista, class Conta, class Nome, class Gravar>
void gravarNumeradas(const Lista& lista, const QString& nomeLista, int largura, const Conta& conta,
                     const Nome& nome, const Gravar& gravar) {
    int mantidas = 0;
    for (int i = 0; i < lista.Count(); ++i)
        mantidas += conta(*lista[i]) ? 1 : 0;
    conferirLimite(mantidas, nomeLista, largura);
    int k = 0;
    for (int i = 0; i < lista.Count(); ++i)
        if (conta(*lista[i])) {
            ++k;
            gravar(nome(k), *lista[i], k);
        }
}

// Identification, advance payments and referenced documents (nfe_ini_ide.cpp).
void lerIde(Leitura& l);
void gravarIde(Escrita& e);
void lerNFref(Leitura& l);
void gravarNFref(Escrita& e);
std::vector<TabelaDescrita> tabelasIde();

// Issuer, tax-office issuer, recipient, pick-up and delivery places, authorised parties (nfe_ini_partes.cpp).
void lerEmit(Leitura& l);
void gravarEmit(Escrita& e);
void lerAvulsa(Leitura& l);
void gravarAvulsa(Escrita& e);
void lerDest(Leitura& l);
void gravarDest(Escrita& e);
void lerRetiradaEntrega(Leitura& l);
void gravarRetiradaEntrega(Escrita& e);
void lerAutXML(Leitura& l);
void gravarAutXML(Escrita& e);
std::vector<TabelaDescrita> tabelasPartes();

// Totals (nfe_ini_total.cpp): ICMS with the selective tax and IBS/CBS, ISSQN, retained taxes.
void lerTotal(Leitura& l);
void gravarTotal(Escrita& e);
void lerISSQNtot(Leitura& l);
void gravarISSQNtot(Escrita& e);
void lerRetTrib(Leitura& l);
void gravarRetTrib(Escrita& e);
std::vector<TabelaDescrita> tabelasTotal();

// Items (nfe_ini_det.cpp): the item loop, the product section and its detail lists, the returned goods,
// the item's observations and referenced document. Items are numbered in three digits from 1.
void lerDet(Leitura& l);
void gravarDet(Escrita& e);
QString doItem(const char* prefixo, int n);
std::vector<TabelaDescrita> tabelasDet();

// Vehicle, medicines, arms and fuel of one item (nfe_ini_produtos.cpp).
void lerProdutosEspeciais(Leitura& l, TProd& p, int n);
void gravarProdutosEspeciais(Escrita& e, const TProd& p, int n);
std::vector<TabelaDescrita> tabelasProdutos();

// The taxes of one item: the ICMS sections and the order of every tax section (nfe_ini_icms.cpp), IPI, II,
// PIS, COFINS and ISSQN (nfe_ini_impostos.cpp), IS and IBS/CBS (nfe_ini_reforma.cpp).
void lerImpostosItem(Leitura& l, TImposto& imp, int n);
void gravarImpostosItem(Escrita& e, const TImposto& imp, int n);
void lerOutrosImpostos(Leitura& l, TImposto& imp, int n);
void gravarOutrosImpostos(Escrita& e, const TImposto& imp, int n);
void lerReformaItem(Leitura& l, TImposto& imp, int n);
void gravarReformaItem(Escrita& e, const TImposto& imp, int n);
std::vector<TabelaDescrita> tabelasICMS();
std::vector<TabelaDescrita> tabelasImpostos();
std::vector<TabelaDescrita> tabelasReforma();

// Transport: carrier, trailers, volumes and their seals (nfe_ini_transp.cpp).
void lerTransp(Leitura& l);
void gravarTransp(Escrita& e);
std::vector<TabelaDescrita> tabelasTransp();

// Invoice and instalments, payments with the change, the intermediary (nfe_ini_pag.cpp).
void lerCobr(Leitura& l);
void gravarCobr(Escrita& e);
void lerPag(Leitura& l);
void gravarPag(Escrita& e);
void lerIntermed(Leitura& l);
void gravarIntermed(Escrita& e);
std::vector<TabelaDescrita> tabelasPag();

// Whether a PIS or COFINS group writes its rate keys, its quantity keys, its amount, by its CST; the group's
// key tables name them (nfe_ini_impostos.cpp).
template <class T> bool comAliquota(const T& g);
template <class T> bool comQuantidade(const T& g);
template <class T> bool comMontante(const T& g);
// The keys both observation lists share, which their key tables name (nfe_ini_infadic.cpp).
template <class T> Chaves<T> camposObservacao(const Campo& xTexto);

// Additional information with its observations and processes, export and purchase, sugar cane, the
// NFC-e supplement, the technical contact and the farming groups (nfe_ini_infadic.cpp).
void lerInfAdic(Leitura& l);
void gravarInfAdic(Escrita& e);
void lerExportaCompra(Leitura& l);
void gravarExportaCompra(Escrita& e);
void lerCana(Leitura& l);
void gravarCana(Escrita& e);
void lerSuplementos(Leitura& l);
void gravarSuplementos(Escrita& e);
std::vector<TabelaDescrita> tabelasInfAdic();

// Every table of the form, for the check against the schema packages.
std::vector<TabelaDescrita> tabelasDescritas();

} // namespace talvex::nfe::ini
