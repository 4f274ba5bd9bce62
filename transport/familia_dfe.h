#pragma once

// What tells the bill of lading (CT-e) and the manifest (MDF-e) apart in the tables and texts their desks
// share: the header table with its key, number and status columns, the documents table, the numbering and
// the name the messages use.

namespace talvex::transport {

struct FamiliaDFe {
    const char* Tabela;          // the header table, also the suffix of its status columns ("STATUS_CTE_RET")
    const char* Chave;           // the header's key column
    const char* Numero;          // the header's number column
    const char* Documentos;      // the rows of the documents carried
    const char* ChaveDocumentos; // their key
    const char* Sequencia;       // the sequence of the header's keys
    const char* CodigoChave;     // the numeric code of the access key kept on the header
    const char* Sigla;           // the document's name in messages ("CTe", "MDFe")
    int Modelo;                  // the fiscal model of the numbering counter
    int Serie;                   // the series every document of the family is issued in
    bool VolumesNosDocumentos;   // the documents rows carry their volumes (summed into the header)
    bool PesquisaNosDocumentos;  // the search by number finds a document also by the number of one it carries
};

// The series every CT-e is issued in.
inline constexpr int kSerieCTe = 0;
// The series every manifest is issued in.
inline constexpr int kSerieMDFe = 1;

// In the order of the fields above.
inline constexpr FamiliaDFe kFamiliaCTe{
    "CTE", "CODCTE", "N_CTE", "CTE_NFE", "CODCTE_NFE", "servicos_sequence",
    "CCT", "CTe",    57,      kSerieCTe, true,         true};
inline constexpr FamiliaDFe kFamiliaMDFe{"MDFE",          "CODMDFE", "N_MDFE", "MDFE_NFE", "CODMDFE_NFE",
                                         "mdfe_sequence", "CMDF",    "MDFe",   58,         kSerieMDFe,
                                         false,           false};

} // namespace talvex::transport
