import QtQuick
import Kavrin

// Every host text of the media components and the cards fed from one
// hostile string, the gallery's lightbox open. Each instance is tagged with
// its component's name; those that show no host text as text (the QR code
// encodes it, the carousel shows the host's own slides) are here so that
// nothing of theirs fetches either.
Flow {
    id: root
    property string h: ""
    width: 1800
    spacing: 4

    QRCode { objectName: "QRCode"; text: root.h; size: 80 }
    Carousel { objectName: "Carousel"; width: 200; height: 100; model: 2; delegate: Rectangle { color: "gray" } }
    MediaPlayer { objectName: "MediaPlayer"; title: root.h; artist: root.h; coverUrl: "" }
    ImageGallery {
        objectName: "ImageGallery"
        images: [{ src: "", caption: root.h }, { src: "", caption: root.h }]
        // The lightbox opens once the gallery is in the test's window.
        readonly property bool _shown: Window.window !== null
        on_ShownChanged: if (_shown) _lightbox = 0
    }
    VideoPlayer { objectName: "VideoPlayer"; width: 320; height: 180; source: root.h }
    AudioWaveform { objectName: "AudioWaveform" }
    SignaturePad { objectName: "SignaturePad"; label: root.h }
    CropTool { objectName: "CropTool"; width: 100; height: 100 }
    EmojiPicker { objectName: "EmojiPicker"; searchText: root.h }
    ImageComparison { objectName: "ImageComparison"; beforeLabel: root.h; afterLabel: root.h }
    AvatarGroup { objectName: "AvatarGroup"; model: [{ name: root.h }, { name: root.h, src: "" }] }
    ActivityFeed {
        objectName: "ActivityFeed"
        width: 500; height: 200
        // A long name and time leave the action no room: it has a row of its own.
        events: [{ user: root.h, avatar: root.h, time: root.h }, { user: "u", action: root.h }]
    }
    PricingCard {
        objectName: "PricingCard"
        tier: root.h; price: root.h; period: root.h; tagline: root.h
        features: [root.h]; ctaLabel: root.h; badge: root.h
    }
    TestimonialCard { objectName: "TestimonialCard"; quote: root.h; name: root.h; role: root.h; avatarInitial: root.h }
    FeatureGrid { objectName: "FeatureGrid"; width: 500; features: [{ icon: root.h, title: root.h, desc: root.h }] }
    ProfileCard {
        objectName: "ProfileCard"
        name: root.h; role: root.h; bio: root.h; avatarInitials: root.h
        stats: [{ value: root.h, label: root.h }]
    }
    VideoCallTile { objectName: "VideoCallTile"; participantName: root.h; initials: root.h }
}
