#pragma once

// The event request (pedRegEvento) of the national layout as the municipal systems built on it send it:
// one builder, its variants stated as switches (the request's Id with or without the sequence, the motive
// group of each kind of event, an element prefix, an outer evento/infEvento around the request). Every
// value enters as element text or attribute of the XML document, escaped by it; the national provider
// keeps its own request.

#include "fiscal/nfse/nfse_conversao.h"

#include <QDateTime>
#include <QString>

namespace talvex::nfse {

class TpedRegEvento;

// How the motives of a rejection are written.
enum class TMotivoRejeicao {
    mrNenhum, // none
    mrDireto, // cMotivo and xMotivo under the event
    mrInfRej, // cMotivo and xMotivo inside infRej
};

struct TOpcoesPedidoEvento {
    // The request's Id ("PRE" + key + event code) ends with the three-digit sequence.
    bool sequenciaNoIdPedido = false;
    // nPedRegEvento, three digits, after chNFSe.
    bool nPedRegEvento = false;
    TMotivoRejeicao rejeicao = TMotivoRejeicao::mrDireto;
    // The request for a fiscal analysis carries cMotivo and xMotivo.
    bool motivoAnalise = true;
    // The elements' prefix ("evt"), declared on the root; empty: the default namespace.
    QString prefixo;
    // An evento/infEvento ("EVT" + key + code + sequence) around the request, with verAplic, ambGer,
    // nSeqEvento, dhProc and nDFSe.
    bool envolverEvento = false;
    // The outer event's ambGer; 0: the request's tpAmb.
    int ambGer = 0;
    // The name of the Id attributes (one system writes "id").
    QString atributoId = QStringLiteral("Id");
    // infPedReg's order: the national one (tpAmb, verAplic, dhEvento, author, chNFSe) or the key first
    // (chNFSe, author, dhEvento, tpAmb, verAplic).
    bool chaveAntes = false;
    // The outer event's Id ends with the sequence.
    bool sequenciaNoIdEvento = true;
    // The outer event's nSeqEvento in three digits ("001").
    bool nSeqEventoTresDigitos = false;
    // The outer event's number element, and its value (-1: the note's number the key carries).
    QString elementoNumeroDFSe = QStringLiteral("nDFSe");
    int numeroDFSe = -1;
    // An element of that name around the whole request, in its namespace; empty: none.
    QString envoltorio;
};

struct TDadosPedidoEvento {
    QString nameSpace;                             // of every element
    QString versao;                                // the request's versao attribute
    QString versaoEvento = QStringLiteral("1.00"); // the outer evento's
    QString autor;                                 // the issuer's CNPJ or CPF, as configured
    QString fusoHorario;                           // the offset of dhEvento ("-03:00")
    QString xDesc;                                 // the event's description as its schema spells it
    int nSeqEvento = 1;                            // of the outer event
};

struct TPedidoEvento {
    QString xml;      // the request, UTF-8 declaration in front, no line break
    QString idPedido; // digits after "PRE"
    QString idEvento; // digits after "EVT" (the outer event only)
};

// The request for that event. The author is CNPJAutor with more than 13 letters and digits, else CPFAutor.
TPedidoEvento MontarPedidoEvento(const TpedRegEvento& P, const TOpcoesPedidoEvento& O,
                                 const TDadosPedidoEvento& D);

// The event's number from the key: its 13 characters from position 24, 0 when they are not a number.
qint64 NumeroDFSeDaChave(const QString& AChave);

} // namespace talvex::nfse
