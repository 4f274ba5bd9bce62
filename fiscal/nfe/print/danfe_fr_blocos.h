#pragma once

// The DANFE's blocks, each drawn into a band from its top y (mm) down; each returns the y below it.

namespace talvex::report {
class ReportBand;
}
class TRUVeNFeDANFEFR;
class TRUVeNFeFRClass;

namespace talvex::nfe::danfe_fr {

struct Blocos {
    TRUVeNFeFRClass& dados;
    const TRUVeNFeDANFEFR& danfe;
    double largura;                    // printable width
    double larguraCanhotoEsquerda = 0; // room kept at the left for a stub down the side
    bool logoNoEmitente = true;        // the simplified form heads its page with the logo instead
};

double Canhoto(talvex::report::ReportBand* b, Blocos& d, double y);
// The stub read upwards along the left edge, in the room left of the band (negative positions).
void CanhotoEsquerda(talvex::report::ReportBand* b, Blocos& d, double altura);
double Emitente(talvex::report::ReportBand* b, Blocos& d, double y);
double Destinatario(talvex::report::ReportBand* b, Blocos& d, double y);
double Fatura(talvex::report::ReportBand* b, Blocos& d, double y);
// The payments in boxes, when the component asks for the box.
double Pagamento(talvex::report::ReportBand* b, Blocos& d, double y);
double CalculoImposto(talvex::report::ReportBand* b, Blocos& d, double y);
double Transportador(talvex::report::ReportBand* b, Blocos& d, double y);

} // namespace talvex::nfe::danfe_fr
