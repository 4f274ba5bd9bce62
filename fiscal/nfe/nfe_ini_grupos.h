#pragma once

// The group steps of the NF-e INI form, one file per group, called in order by nfe_ini.cpp. A new group
// adds its file, its two steps and its tables here and its place in the order there.

#include "fiscal/nfe/nfe_ini_campos.h"

#include <vector>

class TNFe;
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

// Every table of the form, for the check against the schema packages.
std::vector<TabelaDescrita> tabelasDescritas();

} // namespace talvex::nfe::ini
