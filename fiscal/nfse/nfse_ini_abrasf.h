#pragma once

// The INI form as the two ABRASF families write and read it, described once: per section, the keys their
// section writers put (in order) and the keys their readers take beyond the component's own form. A key
// the component's form describes goes through that form's row (nfse_ini_campos.h), so the ABRASF writers
// and readers share one description with it; the rows here are the ABRASF names the component's form
// lacks, each with the component's key a reader falls back to when the ABRASF one is absent.

#include "fiscal/nfse/nfse_ini_campos.h"

#include <memory>
#include <vector>

class TCustomIniFile;

namespace talvex::nfse::ini::abrasf {

// The families a key belongs to, as a mask.
enum Familia : unsigned { V1 = 1, V2 = 2, Ambas = 3 };

// What a written key does when the note has no value for it.
enum class Vazio { Escreve, Omite, Agora };

template <class T> struct Chave {
    const char* chave;
    unsigned escrita;
    unsigned lida = 0; // families whose reader takes the key through its own row
    Vazio vazio = Vazio::Escreve;
    std::shared_ptr<const CampoIni<T>> propria = {}; // none: the component form's row of that name
    const char* alternativa = nullptr;               // read when the key itself is absent
    unsigned mantida = 0; // families whose reader leaves the note's value when the key is absent
};

template <class T> struct Secao {
    const char* nome;
    const Campos<T>& (*comum)();
    std::vector<Chave<T>> chaves;
    // Written only when this holds; none: always.
    bool (*escrita)(const T&) = nullptr;

    QString nomeTexto() const { return QString::fromLatin1(nome); }
};

// The sections of one note, in the writers' order; the items' section separately (one per item).
const std::vector<Secao<TNFSe>>& secoes();
const Secao<TNFSe>& secao(const char* nome);
const Secao<TItemServicoCollectionItem>& secaoItens();

// The family's keys of the section written from o; raises naming a key that no row describes.
template <class T>
void gravar(TCustomIniFile& ini, const QString& nome, const Secao<T>& s, const T& o, Familia f,
            Contexto& ctx);

// The family's own rows of every section present read into n; failures go to l.erros.
void lerProprias(LeituraIni& l, TNFSe& n, Familia f);

// The note's values of the keys the family keeps when absent, taken before a reading and put back after it.
class Mantidos {
public:
    Mantidos(LeituraIni& l, const TNFSe& n, Familia f);
    void restaurar(TNFSe& n);

private:
    struct Valor {
        const CampoIni<TNFSe>* linha;
        QString texto;
    };
    LeituraIni& FLeitura;
    std::vector<Valor> FValores;
};

} // namespace talvex::nfse::ini::abrasf
